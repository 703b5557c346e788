/*
 * Runs a window that holds two setups of one game side by side, marks where they differ, copies
 * settings between them, and prints, exports or leaves. The panels' signals drive it: a change
 * redraws the marks, a pick goes onto the undo stack both panels share, and a load or save renews
 * the watching of their files. Copies of one setting, a group or a whole panel meet in one
 * function that pushes a step onto that stack. Methods take panel numbers 1 and 2, while the array
 * holds them at 0 and 1. Panels must exist before the actions, and the actions before the layout
 * and menus.
 */
#include "editor/editorwindow.h"

#include "editor/editorlayout.h"
#include "editor/foldernotice.h"
#include "editor/gamecheck.h"
#include "editor/historykeeping.h"
#include "editor/panel.h"
#include "editor/panelcommands.h"
#include "editor/printing.h"
#include "editor/unsavedquestion.h"
#include "editor/windowstyle.h"
#include "platform/counted.h"
#include "platform/filepath.h"
#include "platform/filewatcher.h"
#include "platform/gui/buttonpress.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/statusline.h"
#include "platform/gui/windowplace.h"
#include "setup/difference.h"
#include "setup/setuptextreader.h"
#include "setup/stepsapart.h"
#include "shell/gamepaths.h"
#include "shell/navigator.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>

#include <map>
#include <numeric>
#include <utility>

namespace editor {
namespace {

QString groupName(setup::Group g)
{
    switch (g) {
    case setup::Group::Tyres:
        return QStringLiteral("Tires"); // as the window's heading spells it
    case setup::Group::Cambers:
        return QStringLiteral("Cambers");
    case setup::Group::Shocks:
        return QStringLiteral("Shocks");
    case setup::Group::Gears:
        return QStringLiteral("Gears");
    case setup::Group::Balance:
        return QStringLiteral("Balance Settings");
    case setup::Group::None:
        break;
    }
    return {};
}

// What a panel-2 box says: its value on no list, and how far it stands from panel 1 in entries.
QString panelTwoTip(const QString& offListNote, const setup::Difference& d)
{
    QStringList tip{offListNote};
    if (d.differs && d.steps) {
        const int steps = *d.steps;
        tip << (steps > 0 ? QStringLiteral("+") : QString()) +
                   platform::counted(steps, "step", "steps");
    }
    // The note may be empty; removing empty strings before the join keeps a blank line out of the
    // tip. With no note and equal values the whole tip is empty.
    tip.removeAll(QString());
    return tip.join(u'\n');
}

QString unsavedText(const Panel& panel)
{
    const int n = panel.document().editedCount();
    const QString text = n == 0 ? QStringLiteral("no unsaved changes")
                                : platform::counted(n, "unsaved change", "unsaved changes");
    return panel.changedOnDisk() ? text + QStringLiteral(", file changed on disk") : text;
}

// What the status line says of panels that hold no setup, which nothing is compared with; empty
// when both hold one.
QString withoutSetup(const std::array<Panel*, 2>& panels)
{
    QStringList said;
    for (const Panel* p : panels) {
        if (p->document().isEmpty())
            said << QStringLiteral("Panel %1: no setup%2")
                        .arg(p->number())
                        .arg(p->shownTrackFolder().isEmpty() ? QString()
                                                             : QStringLiteral(" on this track"));
    }
    return said.join(QStringLiteral("; "));
}

// How the panels compare, as the status line says it: how many settings differ, and how many
// list steps apart the setups are, with the settings that count none (a value on no list).
QString comparedText(const std::array<Panel*, 2>& panels,
                     const std::vector<setup::Difference>& differences)
{
    // Checked before the differences, so an empty panel is not reported as identical. With 3
    // settings differing, 5 steps counted and 1 setting left out, the text is "3 settings differ,
    // 5 steps apart (1 setting on no list not counted)".
    const QString noSetup = withoutSetup(panels);
    if (!noSetup.isEmpty())
        return noSetup;
    const int differ = setup::differingCount(differences);
    if (differ == 0)
        return QStringLiteral("Setups are identical");
    const setup::StepsApart apart = setup::stepsApart(differences);
    QString text = platform::counted(differ, "setting differs", "settings differ") +
                   QStringLiteral(", ") + platform::counted(apart.steps, "step", "steps") +
                   QStringLiteral(" apart");
    if (apart.leftOut > 0)
        text += QStringLiteral(" (%1 on no list not counted)")
                    .arg(platform::counted(apart.leftOut, "setting", "settings"));
    return text;
}

// How long a burst of writes to a watched file may last before the panels look at it.
constexpr int DiskLookDelayMs = 200;

} // namespace

// The stack, the watcher and the timer are children of the window and go with it. The context
// parameter has been moved from, so the body reads m_context.
EditorWindow::EditorWindow(const setup::Game& game, EditorContext context, QWidget* parent)
    : QMainWindow(parent), m_game(game), m_context(std::move(context)),
      m_undo(new QUndoStack(this)), m_watcher(new platform::FileWatcher(this)),
      m_diskLook(new QTimer(this))
{
    setObjectName(QLatin1String(game.windowName));
    setWindowTitle(QLatin1String(game.caption));
    setAttribute(Qt::WA_DeleteOnClose);
    style::setWindowFonts(this);

    // The load step, in its order: the folders (and, alone, the INI file and the executable
    // check), then each panel's lists followed by its track list.
    const Folders folders = readFolders();
    for (int p = 1; p <= 2; ++p) {
        m_panels[p - 1] = new Panel(game, p, folders.game, this);
        m_panels[p - 1]->setIniHint(folders.iniHint);
    }
    createActions();
    EditorLayout layout =
        buildEditorLayout(this, game, m_panels, m_actions, m_context.standalone != nullptr);
    m_rowLabels = std::move(layout.rowLabels);
    setCentralWidget(layout.central);
    buildMenus();
    for (int p = 1; p <= 2; ++p)
        connectPanel(p);
    followTheDisk();
    buildStatusBar();
    showHistoryProblems(this);
    platform::installContextHelp(this, m_context.helpDocument);
    platform::pressButtonsWithEnter(this);
    centre();
    // The marks once both panels have loaded, not first against an empty panel 2 and then
    // taken back: each mark sets a label's colour and font, which measures it again.
    m_marksHeld = true;
    initTracks();
    m_marksHeld = false;
    // Reads the request and clears it in one go: however often the panels asked during the load,
    // the marks are drawn once, and not at all if neither asked.
    if (std::exchange(m_marksAsked, false))
        updateMarks();
    // Skipped when readFolders() has already shown a message about the executable. It is given the
    // track box's count, so it has to follow initTracks().
    if (!folders.exeReported)
        reportGameFolder(this, game, folders.game, m_panels[0]->trackBox()->count());
    if (m_context.navigator)
        m_context.navigator->whenFoldersChange(this, [this] { rereadFolders(); });
}

EditorWindow::~EditorWindow() = default;

// A change on disk passes through three steps: the watcher's changed signal starts the timer, the
// timeout runs watchFiles(), and the watcher's watching signal then makes both panels look at
// their files.
void EditorWindow::followTheDisk()
{
    m_diskLook->setSingleShot(true);
    m_diskLook->setInterval(DiskLookDelayMs);
    // A file replaced is watched anew, and once watching, the panels look at the disk: a look
    // follows the first change of a burst, and another the changes after it.
    connect(m_diskLook, &QTimer::timeout, this, &EditorWindow::watchFiles);
    // What another program wrote goes to the history of setups.
    connect(m_diskLook, &QTimer::timeout, this, [this] {
        for (const Panel* panel : m_panels)
            keepWhenIdle(panel->document().currentFile());
    });
    const auto soon = [this] {
        // A running timer is not restarted, so a steady stream of writes cannot put the look off
        // for ever. Changes at 0, 50 and 150 ms share the look at 200 ms; one at 250 ms starts a
        // new wait that ends at 450 ms.
        if (!m_diskLook->isActive())
            m_diskLook->start();
    };
    connect(m_watcher, &platform::FileWatcher::changed, this, soon);
    // Also what changed before the watching began.
    connect(m_watcher, &platform::FileWatcher::watching, this, [this] {
        for (Panel* panel : m_panels)
            panel->lookAtDisk(false);
    });
}

EditorWindow::Folders EditorWindow::readFolders()
{
    const shell::EditorFolder found = shell::editorGameFolder(
        m_game.info, m_context.standalone, m_context.navigator, m_context.programFolder);
    platform::showProblem(this, found.iniProblem);
    if (!found.exeTitle.isEmpty())
        platform::message(this, found.exeTitle, found.exeLines);
    return {found.game, found.iniHint, !found.exeTitle.isEmpty()};
}

void EditorWindow::buildStatusBar()
{
    // Once set, m_differences also tells updateMarks() and changeEvent() that the window is ready;
    // until then they leave the boxes and labels alone.
    m_differences = new QLabel(this);
    m_differences->setObjectName(QStringLiteral("lblDifferences"));
    m_unsaved = new QLabel(this);
    m_unsaved->setObjectName(QStringLiteral("lblUnsaved"));
    statusBar()->addWidget(m_differences, 1);
    statusBar()->addPermanentWidget(m_unsaved);
}

void EditorWindow::connectPanel(int number)
{
    Panel* panel = m_panels[number - 1];
    panel->setOpenCheck([this, number](const QString& path) { return mayOpen(number, path); });
    connect(panel, &Panel::changed, this, &EditorWindow::updateMarks);
    // A pick is already shown; the stack keeps it to undo.
    connect(panel, &Panel::edited, this, [this, panel](int setting, auto from, auto to) {
        // push() takes ownership of the step and calls its redo() at once, although the box
        // already shows the new value.
        m_undo->push(new PickValue(panel->document(), setting, from, to, panel->pickName(setting),
                                   panel->pickStreak()));
    });
    connect(panel, &Panel::loaded, this, [this, panel] {
        // Steps kept so far hold values of the setup that was in this document before, so they
        // must not be undone into the one just loaded. Steps of the other panel's document are not
        // asked for here.
        dropStepsOf(*m_undo, panel->document());
        watchFiles();
        keepWhenIdle(panel->document().currentFile());
    });
    connect(panel, &Panel::saved, this, [this, panel](const QString& path) {
        otherPanelSaved(*panel, path);
        watchFiles();
    });
    connect(panel, &Panel::moved, this, &EditorWindow::watchFiles);
    connect(panel, &Panel::reported, this,
            [this](const QString& what) { platform::showStatus(this, what); });
    for (int i = 0; i < int(m_game.settings.size()); ++i) {
        QComboBox* box = panel->valueBox(i);
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, number, i, box](QPoint at) {
            // The menu is built anew for each request and popup() returns at once, so it cannot
            // live on the stack. Deleting it on close keeps used menus from piling up as children
            // of the window. The point comes in the box's coordinates, hence the mapping.
            QMenu* menu = valueMenu(number, i);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(box->mapToGlobal(at));
        });
    }
}

void EditorWindow::watchFiles()
{
    QStringList files;
    QStringList folders;
    for (const Panel* panel : m_panels) {
        const QString& file = panel->document().currentFile();
        if (file.isEmpty())
            continue;
        const QString folder = QFileInfo(file).absolutePath();
        // Both panels on one file give one file and one folder. A file that does not exist is left
        // out, but its folder is still watched, so that its return can be noticed.
        if (!files.contains(file) && QFileInfo::exists(file))
            files << file;
        if (!folders.contains(folder) && QFileInfo::exists(folder))
            folders << folder;
    }
    // A file replaced by another (a rename over it) is watched anew; its folder tells when.
    m_watcher->watch(files, folders);
}

void EditorWindow::otherPanelSaved(const Panel& writer, const QString& path)
{
    Panel& other = *m_panels[writer.number() == 1 ? 1 : 0];
    if (other.document().showsFile() && platform::sameFile(path, other.document().currentFile()))
        other.lookAtDisk(true);
}

// The caller has to free the menu; connectPanel() does so by deleting it on close. The other
// panel's number is 3 - panel: 3 - 1 = 2 and 3 - 2 = 1. A setting in group None gets the single
// copy alone.
QMenu* EditorWindow::valueMenu(int panel, int setting)
{
    auto* menu = new QMenu(this);
    const QString to = QStringLiteral(" to Panel %1").arg(3 - panel);
    QAction* one = menu->addAction(QStringLiteral("Copy") + to);
    one->setObjectName(QStringLiteral("actCopySetting"));
    connect(one, &QAction::triggered, this,
            [this, panel, setting] { copySetting(panel, setting); });
    const setup::Group group = m_game.settings[setting].group;
    if (group != setup::Group::None) {
        QAction* all = menu->addAction(QStringLiteral("Copy ") + groupName(group) + to);
        all->setObjectName(QStringLiteral("actCopyGroup"));
        connect(all, &QAction::triggered, this, [this, panel, group] { copyGroup(panel, group); });
    }
    return menu;
}

void EditorWindow::copySetting(int from, int setting)
{
    copy(from, {setting}, setup::printedLabel(m_game.settings[setting]));
}

void EditorWindow::copyGroup(int from, setup::Group group)
{
    std::vector<int> settings;
    for (int i = 0; i < int(m_game.settings.size()); ++i) {
        if (m_game.settings[i].group == group)
            settings.push_back(i);
    }
    copy(from, settings, groupName(group));
}

void EditorWindow::copyAll(int from)
{
    std::vector<int> settings(m_game.settings.size());
    std::iota(settings.begin(), settings.end(), 0);
    copy(from, settings, QStringLiteral("Panel %1").arg(from), true);
}

// All copies end here. For from = 1 the source is index 0, the target index 2 - 1 = 1 and the
// number in the text 3 - 1 = 2; for from = 2 they are 1, 0 and 1. An empty source brings a message
// and leaves the target and the undo stack untouched.
void EditorWindow::copy(int from, const std::vector<int>& settings, const QString& what,
                        bool wholePanel)
{
    if (m_panels[from - 1]->document().isEmpty()) {
        platform::message(this, QStringLiteral("Nothing to Copy"),
                          {QStringLiteral("Panel %1 holds no setup to copy.").arg(from),
                           QStringLiteral("Pick a track and a setting file in it, or open one.")});
        return;
    }
    auto* step =
        new CopySettings(m_panels[from - 1]->document(), m_panels[2 - from]->document(), settings,
                         QStringLiteral("Copy %1 to Panel %2").arg(what).arg(3 - from), wholePanel);
    // A step that changes nothing is not pushed: it would add an undo entry without effect, and
    // any push discards the steps that could still be redone. The stack has not taken it over yet,
    // so it is deleted here.
    if (step->isEmpty()) {
        delete step;
        return;
    }
    m_undo->push(step);
}

void EditorWindow::updateMarks()
{
    if (!m_differences)
        return;
    if (m_marksHeld) {
        m_marksAsked = true;
        return;
    }
    const setup::SetupDocument& one = m_panels[0]->document();
    const setup::SetupDocument& two = m_panels[1]->document();
    // Entry i of the result is taken to be setting i, the same index that m_rowLabels and
    // valueBox() use.
    const std::vector<setup::Difference> differences = setup::compare(one, two);
    std::map<QLabel*, bool> marks; // a wheel's label stands for all settings of its row
    for (int i = 0; i < int(differences.size()); ++i) {
        // A new map entry starts as false and |= gathers the settings behind it: with four wheels
        // on one label and only the third differing, the label is marked. Styling waits for the
        // loop below, so each label is set once.
        marks[m_rowLabels[i]] |= differences[i].differs;
        for (int p = 1; p <= 2; ++p)
            style::colourBox(m_panels[p - 1]->valueBox(i), p, differences[i].differs);
        m_panels[1]->valueBox(i)->setToolTip(
            panelTwoTip(m_panels[1]->offListNote(i), differences[i]));
    }
    for (const auto& [label, marked] : marks)
        style::markLabel(label, marked);
    m_differences->setText(comparedText(m_panels, differences));
    m_unsaved->setText(QStringLiteral("Panel 1: %1; Panel 2: %2")
                           .arg(unsavedText(*m_panels[0]), unsavedText(*m_panels[1])));
}

void EditorWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A new desktop theme: the panels' colours follow it.
    if (event->type() != QEvent::PaletteChange || !m_differences)
        return;
    // These two boxes take no part in the comparison, so updateMarks() does not colour them; it
    // recolours the value boxes afterwards.
    for (int p = 1; p <= 2; ++p) {
        style::colourBox(m_panels[p - 1]->trackBox(), p);
        style::colourBox(m_panels[p - 1]->fileBox(), p);
    }
    updateMarks();
}

void EditorWindow::centre()
{
    platform::sizeAndCentre(this, m_game.widthTwips, m_game.heightTwips);
}

bool EditorWindow::mayLeave()
{
    return m_leaving || settleUnsaved(this, {m_panels[0], m_panels[1]});
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    if (mayLeave())
        event->accept();
    else
        event->ignore();
}

// Asks about unsaved changes once, then keeps m_leaving set while go() runs. If go() closes the
// window, closeEvent() calls mayLeave() again and gets true without a second question. The
// rollback restores the flag even when go() gives up early, so the next attempt to leave asks
// again.
void EditorWindow::leave(const std::function<void()>& go)
{
    if (!mayLeave())
        return;
    const QScopedValueRollback leaving(m_leaving, true);
    go();
}

void EditorWindow::moveTo(bool toStart)
{
    shell::Navigator* nav = m_context.navigator;
    if (m_context.standalone || !nav)
        return;
    leave([&] {
        nav->moveTo(toStart ? shell::Window::start() : shell::Window::editor(m_game.otherGame),
                    this);
    });
}

void EditorWindow::initTracks()
{
    // Both panels list the same game folder, which may hold thousands of folders: read it once.
    const QString& folder = m_panels[0]->gameFolder();
    if (folder != m_panels[1]->gameFolder()) {
        for (Panel* panel : m_panels)
            panel->initTracks();
        return;
    }
    const tracks::TrackList listed = tracks::initTracks(m_game.catalogue, folder);
    for (Panel* panel : m_panels)
        panel->initTracks(listed);
}

void EditorWindow::rereadFolders()
{
    const QString folder = m_context.navigator->gameFolder(m_game.info.key);
    if (folder == m_panels[0]->gameFolder())
        return; // what the panels show stays
    // Kept changes keep the panels on the folder they show.
    if (!settleUnsaved(this, {m_panels[0], m_panels[1]}))
        return;
    // Both panels get the folder before initTracks(), which compares their folders and then reads
    // the track list once for the two. The signal and the report follow when the new tracks are in
    // place.
    for (Panel* panel : m_panels)
        panel->setGameFolder(folder);
    initTracks();
    Q_EMIT gameFolderChanged();
    reportGameFolder(this, m_game, folder, m_panels[0]->trackBox()->count());
}

// Takes 1 or 2 only: 0 would index the array at -1, so print() and exportTo() turn to
// comparisonPrintout() for it.
setup::Printout EditorWindow::panelPrintout(int panel) const
{
    return setup::singlePrintout(m_game, panel, m_panels[panel - 1]->snapshot());
}

setup::Printout EditorWindow::comparisonPrintout() const
{
    return setup::comparisonPrintout(m_game, m_panels[0]->snapshot(), m_panels[1]->snapshot());
}

void EditorWindow::open(int panel)
{
    Panel& p = *m_panels[panel - 1];
    const QString folder = p.folder().isEmpty() ? QDir::homePath() : p.folder();
    const QString path =
        platform::getOpenFileName(this, {QStringLiteral("Open Setup into Panel %1").arg(panel),
                                         folder, QStringLiteral("Setting files (*.stg)")});
    if (!path.isEmpty())
        (void)p.open(path);
}

bool EditorWindow::mayOpen(int panel, const QString& path)
{
    const setup::Game* const own[] = {&m_game};
    // When the context lists no games, the file is checked against this window's game alone. The
    // span points into the local array, so it must not outlive this call.
    const auto games =
        m_context.games.empty() ? std::span<const setup::Game* const>(own) : m_context.games;
    const setup::Game* fits = nullptr;
    switch (checkGame(this, m_game, games, path, fits)) {
    case OpenChoice::Open:
        return true;
    case OpenChoice::OtherGame:
        // The file belongs in another game's editor: the navigator is asked to show it there under
        // the same panel number. The answer is still false, so that this panel does not load it as
        // well. fits must have been set by checkGame() here.
        if (m_context.navigator)
            m_context.navigator->showFile(shell::Window::editor(fits->info.key), panel, path);
        return false;
    case OpenChoice::Cancel:
        break;
    }
    return false;
}

void EditorWindow::openFiles(const QStringList& files, bool chosen)
{
    // The first file goes to panel 1 and the second to panel 2; with three files the third is
    // ignored. A first file that fails to open does not stop the second.
    for (int p = 0; p < 2 && p < files.size(); ++p)
        (void)m_panels[p]->open(files[p], chosen);
}

// Suggests a file name and a folder. For panel 0, with monza.stg in panel 1 and no file in panel
// 2, the name is "monza vs Panel 2" and the folder is panel 1's, because max(0, 1) - 1 = 0. A
// panel without a folder gives the home folder.
ExportPlace EditorWindow::exportPlace(int panel) const
{
    const auto name = [this](int p) {
        const QString& file = m_panels[p - 1]->document().currentFile();
        return file.isEmpty() ? QStringLiteral("Panel %1").arg(p)
                              : QFileInfo(file).completeBaseName();
    };
    const QString folder = m_panels[std::max(panel, 1) - 1]->folder();
    return {panel == 0 ? name(1) + QStringLiteral(" vs ") + name(2) : name(panel),
            folder.isEmpty() ? QDir::homePath() : folder};
}

// This window's unsaved changes are settled first, by leave(), then the other windows are asked,
// and only then does anything close. A refusal returns from the lambda with all windows still
// open. Without a navigator, closing this window is the whole exit, whatever closeFirst says.
void EditorWindow::exitProgram(bool closeFirst)
{
    shell::Navigator* nav = m_context.navigator;
    leave([&] {
        // The other windows are asked before anything goes.
        if (nav && !nav->mayExit())
            return;
        if (closeFirst || !nav)
            close();
        if (nav)
            nav->exit();
    });
}

void EditorWindow::print(int panel)
{
    printNow(this, panel == 0 ? comparisonPrintout() : panelPrintout(panel), exportPlace(panel));
}

void EditorWindow::exportTo(int panel, const QString& title)
{
    exportPrintout(this, panel == 0 ? comparisonPrintout() : panelPrintout(panel), title,
                   exportPlace(panel));
}

void EditorWindow::about()
{
    platform::message(
        this, QStringLiteral("Pado"),
        {QLatin1String(m_game.aboutFirstLine),
         QStringLiteral("A setup editor for %1.").arg(QLatin1String(m_game.info.name)),
         QStringLiteral("Made by the Pado developers.")});
}

void EditorWindow::fileRenamed(const QString& path, const QString& to)
{
    // The loop goes on after a match, since both panels may show the renamed file and each has to
    // follow it.
    for (Panel* panel : m_panels) {
        if (platform::samePlace(panel->document().currentFile(), path))
            panel->document().followFile(to);
    }
}

void EditorWindow::fileTrashed(const QString& path)
{
    for (Panel* panel : m_panels) {
        if (platform::samePlace(panel->document().currentFile(), path))
            panel->document().dropFile();
    }
}

void EditorWindow::folderChanged(const QString& folder)
{
    for (Panel* panel : m_panels) {
        if (platform::samePlace(panel->files().folder(), folder))
            panel->refreshFiles();
    }
}

} // namespace editor
