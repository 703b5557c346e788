#include "editor/historykeeping.h"

#include "history/keeper.h"
#include "platform/filehistory.h"
#include "platform/filename.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/statusline.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace editor {
namespace {

// How long after the event loop first waits the files shown are kept: a first look at the
// windows never waits for the database.
constexpr int IdleKeepDelayMs = 100;
constexpr int TooLargeShownMs = 10000;

// The files waiting to be kept, and whether the program has been idle yet.
struct IdleKeeping
{
    QStringList pending;
    bool idle = false;
    bool waiting = false; // for the first idle turn, or for a keeping already queued
};

IdleKeeping& idleKeeping()
{
    static IdleKeeping keeping;
    return keeping;
}

void keepPending()
{
    IdleKeeping& keeping = idleKeeping();
    keeping.idle = true;
    keeping.waiting = false;
    for (const QString& path : std::exchange(keeping.pending, {}))
        platform::tellFound(path);
}

// Once the event loop first waits for events, then after a pause.
void keepAfterFirstIdleTurn()
{
    auto* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, qApp, [connection] {
            QObject::disconnect(*connection);
            QTimer::singleShot(IdleKeepDelayMs, qApp, keepPending);
        });
}

void tellFirstFailure(const QString& reason)
{
    platform::message(
        QApplication::activeWindow(), QStringLiteral("History of Setups"),
        {platform::sentence(
             QStringLiteral("No earlier version of a setup is being kept: %1").arg(reason)),
         QStringLiteral("Saves go on as before. The status line says so while it lasts.")});
}

void showProblem(QMainWindow* window, const QString& problem)
{
    if (problem.isEmpty() && !window->findChild<QLabel*>(QStringLiteral("lblHistory")))
        return;
    QLabel* label = platform::statusLabel(window, QStringLiteral("lblHistory"));
    const QString text =
        problem.isEmpty() ? QString() : QStringLiteral("No earlier versions kept: %1").arg(problem);
    label->setText(text);
    label->setToolTip(text);
    label->setVisible(!problem.isEmpty());
}

} // namespace

history::Keeper& keepHistory(history::Program self)
{
    if (history::Keeper* kept = historyKeeper())
        return *kept;
    auto* keeper = new history::Keeper(self, history::Store::defaultFolder(), qApp);
    keeper->install();
    sayFirstFailure(*keeper);
    return *keeper;
}

void sayFirstFailure(history::Keeper& keeper)
{
    // Told once the write is over: a writer holds a file's lock while it tells the history.
    QObject::connect(&keeper, &history::Keeper::firstFailure, qApp, tellFirstFailure,
                     Qt::QueuedConnection);
}

history::Keeper* historyKeeper()
{
    return dynamic_cast<history::Keeper*>(platform::fileHistory());
}

void showHistoryProblems(QMainWindow* window)
{
    history::Keeper* keeper = historyKeeper();
    if (!keeper)
        return;
    showProblem(window, keeper->problem());
    QObject::connect(keeper, &history::Keeper::problemChanged, window,
                     [window](const QString& problem) { showProblem(window, problem); });
    QObject::connect(keeper, &history::Keeper::tooLarge, window, [window](const QString& path) {
        window->statusBar()->showMessage(
            QStringLiteral("\"%1\" is larger than 64 KiB: no revision of it is kept.")
                .arg(platform::shownFileName(QFileInfo(path).fileName())),
            TooLargeShownMs);
    });
}

void keepWhenIdle(const QString& path)
{
    if (!historyKeeper() || path.isEmpty())
        return;
    IdleKeeping& keeping = idleKeeping();
    if (!keeping.pending.contains(path))
        keeping.pending.append(path);
    if (std::exchange(keeping.waiting, true))
        return;
    if (keeping.idle)
        QTimer::singleShot(0, qApp, keepPending);
    else
        keepAfterFirstIdleTurn();
}

} // namespace editor
