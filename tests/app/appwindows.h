#pragma once

#include "app/start.h"
#include "editor/garagewindow.h"
#include "editor/gearingwindow.h"
#include "editor/savetotracksdialog.h"
#include "platform/gui/helpviewer.h"
#include "shell/gui/gamefoldersdialog.h"
#include "tests/editor/demowindow.h"
#include "tests/games.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace testsupport {

// Columns "window", "game" and "alone", and a row for each window the programs show: the start
// window, the help viewer, each program's Game Folders dialog, the Save to Tracks dialog, each
// game's garage and gearing window, and each editor, with and without the start window; but the
// windows named in `without`.
inline void windowRows(const QStringList& without = {})
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("game"); // the program, for the Game Folders dialog
    QTest::addColumn<bool>("alone");
    const auto row = [&without](const QString& name, const QString& window, const QString& game,
                                bool alone) {
        if (!without.contains(window))
            QTest::newRow(qPrintable(name)) << window << game << alone;
    };
    row(QStringLiteral("start window"), QStringLiteral("frmPADO"), {}, false);
    row(QStringLiteral("help viewer"), QStringLiteral("helpViewer"), {}, false);
    for (const QString program : {"pado", "braxo", "torvek"})
        row(program + QStringLiteral(" game folders"), QStringLiteral("dlgGameFolders"), program,
            false);
    row(QStringLiteral("save to tracks"), QStringLiteral("dlgSaveToTracks"), {}, false);
    for (const QString key : gameKeys()) {
        row(key + QStringLiteral(" garage"), QStringLiteral("frmGarage"), key, false);
        row(key + QStringLiteral(" gearing"), QStringLiteral("frmGearing"), key, false);
        row(key + QStringLiteral(" editor"), {}, key, false);
        row(key + QStringLiteral(" editor alone"), {}, key, true);
    }
}

// Closes every window a test showed.
inline void closeWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
}

// One window of a windowRows() row, shown on a demo folder.
class AppWindow
{
public:
    // The window of the test's windowRows() row, shown; null when it could not be opened.
    QWidget* openRow()
    {
        QFETCH(QString, window);
        QFETCH(QString, game);
        QFETCH(bool, alone);
        return open(window, game, alone);
    }

    // The same, and the active window, which takes the keys; null when it could not be either.
    QWidget* openRowActive()
    {
        QWidget* w = openRow();
        if (!w)
            return nullptr;
        w->activateWindow();
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }) ? w : nullptr;
    }

    // The window, shown; null when it could not be opened.
    QWidget* open(const QString& window, const QString& game, bool alone)
    {
        if (window == QLatin1String("dlgGameFolders")) {
            m_folders = std::make_unique<shell::GameFoldersDialog>(programNamed(game),
                                                                   m_demo.dir.filePath("pado.ini"));
            m_folders->show();
            return m_folders.get();
        }
        if (window == QLatin1String("dlgSaveToTracks")) {
            m_tracks = std::make_unique<editor::SaveToTracksDialog>(
                nullptr, "Save 1 to Tracks", "the setup of panel 1",
                QStringList{"Atlanta Motor Speedway", "Dover Downs"}, "race.stg");
            m_tracks->show();
            return m_tracks.get();
        }
        if (!game.isEmpty()) {
            if (!m_demo.open(gameNamed(game),
                             alone ? DemoWindow::Kind::Alone : DemoWindow::Kind::Shown))
                return nullptr;
            if (window == QLatin1String("frmGarage"))
                return editor::GarageWindow::showFor(*m_demo.window);
            if (window == QLatin1String("frmGearing"))
                return editor::GearingWindow::showFor(*m_demo.window);
            return m_demo.window.get();
        }
        if (window == QLatin1String("frmPADO"))
            app::startPado(m_demo.dir.path());
        else
            platform::showHelp(nullptr, QStringLiteral(":/help/pado.html"), 0);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == window && w->isVisible())
                return w;
        }
        return nullptr;
    }

private:
    DemoWindow m_demo;
    std::unique_ptr<shell::GameFoldersDialog> m_folders;
    std::unique_ptr<editor::SaveToTracksDialog> m_tracks;
};

} // namespace testsupport
