// The editor window's commands: its actions, with their keys, and the menus that hold them.
#include "editor/editorwindow.h"
#include "editor/garagewindow.h"
#include "editor/gearingwindow.h"
#include "editor/historydialog.h"
#include "editor/panel.h"
#include "editor/savetotracks.h"
#include "editor/setuppaste.h"
#include "platform/counted.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/statusline.h"
#include "shell/gui/gamefoldersdialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include <array>

namespace editor {

// The window is the action's parent, so the action is deleted with it. A null name leaves the
// action without an object name, as for closeAndExit. No key is set here; callers that want one
// call setShortcut() on the result.
QAction* EditorWindow::makeAction(const char* name, const QString& caption,
                                  std::function<void()> run)
{
    auto* a = new QAction(caption, this);
    if (name)
        a->setObjectName(QLatin1String(name));
    // With the window as context, the connection ends when the window does, so a callback that
    // captured it is not run afterwards. The bool that triggered() carries is dropped, because run
    // takes no argument.
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
}

// Needs the undo stack and the panels, since createPanelActions() captures the panels' pointers.
// It must itself come before the layout and the menus, which take the finished actions out of
// m_actions.
void EditorWindow::createActions()
{
    const setup::WindowNames& names = m_game.names;
    EditorActions& a = m_actions;
    createPanelActions();
    createTextActions();
    a.toMain =
        makeAction(names.toMainItem, QStringLiteral("To &Main Menu"), [this] { moveTo(true); });
    a.toOther = makeAction(names.toOtherItem, QLatin1String(names.toOtherCaption),
                           [this] { moveTo(false); });
    // Panel number 0 stands for the comparison of both panels in print() and exportTo(); 1 and 2
    // mean a single panel.
    a.printComparison =
        makeAction("mnuPrintCompare", QStringLiteral("Print &Comparison"), [this] { print(0); });
    a.printComparison->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    a.exportComparison = makeAction("mnuExportCompare", QStringLiteral("Export Comparison..."),
                                    [this] { exportTo(0, QStringLiteral("Export Comparison")); });
    a.gameFolders = makeAction("mnuGameFolders", QStringLiteral("&Game Folders..."),
                               [this] { shell::chooseGameFolders(this, *m_context.navigator); });
    // The callback above dereferences the navigator, so the action is enabled only when there is
    // one: a disabled action does not trigger.
    a.gameFolders->setEnabled(m_context.navigator != nullptr);
    a.garage = makeAction("mnuGarage", QStringLiteral("Garage..."),
                          [this] { GarageWindow::showFor(*this); });
    a.garage->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    a.gearing = makeAction("mnuGearing", QStringLiteral("Gear&ing..."), [this] {
        GearingWindow::showFor(*this, TopSpeeds::inProgramSettings());
    });
    a.exit = makeAction("mnuExit", QStringLiteral("E&xit"), [this] { endProgram(); });
    a.exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Same caption as exit, but this one closes the window before the navigator ends the program.
    // The File menu holds exit instead.
    a.closeAndExit = makeAction(nullptr, QStringLiteral("E&xit"), [this] { exitProgram(true); });
    // The stack makes these two actions itself: it enables them while there is a step to undo or
    // redo, and puts that step's text after the caption, such as Copy Panel 1 to Panel 2.
    a.undo = m_undo->createUndoAction(this, QStringLiteral("&Undo"));
    a.undo->setObjectName(QStringLiteral("mnuUndo"));
    a.undo->setShortcuts(QKeySequence::Undo);
    a.redo = m_undo->createRedoAction(this, QStringLiteral("&Redo"));
    a.redo->setObjectName(QStringLiteral("mnuRedo"));
    a.redo->setShortcuts(QKeySequence::Redo);
    a.help = makeAction(names.helpItem, QLatin1String(names.helpCaption),
                        [this] { platform::showHelp(this, m_context.helpDocument, 0); });
    a.about = makeAction("mnuHelpAbout", QStringLiteral("&About"), [this] { about(); });
    // Alone there is no other window to go to. moveTo() refuses in that case as well, and
    // buildFileMenu() hides the separator that follows this pair.
    if (m_context.standalone) {
        a.toMain->setVisible(false);
        a.toOther->setVisible(false);
    }
}

namespace {

// A panel's commands: each an object name and a caption, some with a key. Panel 1 has the
// standard keys; panel 2 adds Alt to them.
struct PanelTexts
{
    // In each pair, element 0 is the object name and element 1 the caption, as make() in
    // createPanelActions() reads them. panelTexts() fills the fields by position, so a field moved
    // or added here has to move there too.
    const char* open[2];
    QKeySequence openKey;
    const char* save[2];
    QKeySequence saveKey;
    const char* saveAs[2];
    QKeySequence saveAsKey;
    const char* saveToTracks[2];
    const char* print[2];
    QKeySequence printKey;
    const char* exportFile[2];
    const char* copy[2];
};

// The letters after & differ within a menu: in the File menu panel 1 takes O, S, A and R and panel
// 2 takes P, V, E and N, while the copies in the Edit menu use the digits 1 and 2. A new caption
// needs a letter its menu does not use yet.
std::array<PanelTexts, 2> panelTexts(const setup::WindowNames& names)
{
    return {{{{"mnuOpen1", "&Open Setup into Panel 1..."},
              QKeySequence(Qt::CTRL | Qt::Key_O),
              {"mnuSave", "&Save File 1"},
              QKeySequence(QKeySequence::Save),
              {"mnuSaveAs", "Save File 1 &As"},
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
              {"mnuSaveToTracks", "Save 1 to Tracks..."},
              {"mnuPrintFile1", "P&rint File 1"},
              QKeySequence(QKeySequence::Print),
              {"mnuExportFile1", "Export File 1..."},
              {"mnuCopy1To2", "Copy Panel &1 to Panel 2"}},
             {{"mnuOpen2", "O&pen Setup into Panel 2..."},
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O),
              {"mnuSave2", "Sa&ve File 2"},
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
              {"mnuSaveAs2", "Sav&e File 2 As"},
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_S),
              {"mnuSaveToTracks2", "Save 2 to Tracks..."},
              {names.printFile2Item, "Pri&nt File 2"},
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P),
              {"mnuExportFile2", "Export File 2..."},
              {"mnuCopy2To1", "Copy Panel &2 to Panel 1"}}}};
}

} // namespace

// Open, Save, Save As, Save to Tracks, Print, Export and Copy of each panel.
void EditorWindow::createPanelActions()
{
    const std::array<PanelTexts, 2> texts = panelTexts(m_game.names);
    // p counts from 0 for the arrays and n from 1 for the calls and texts: p = 1 gives n = 2 and
    // the title "Export Setting File 2". The callbacks copy n and panel, because the loop's
    // variables are gone when they run.
    for (int p = 0; p < 2; ++p) {
        const PanelTexts& t = texts[p];
        Panel* panel = m_panels[p];
        const int n = p + 1;
        const auto make = [this](const char* const(&text)[2], std::function<void()> run) {
            return makeAction(text[0], QLatin1String(text[1]), std::move(run));
        };
        m_actions.open[p] = make(t.open, [this, n] { open(n); });
        m_actions.save[p] = make(t.save, [panel] { panel->save(); });
        m_actions.saveAs[p] = make(t.saveAs, [panel] { panel->saveAs(); });
        m_actions.saveToTracks[p] = make(t.saveToTracks, [this, n] {
            // A result of 0 or less leaves the status line as it is.
            if (const int tracks = editor::saveToTracks(this, m_panels, n); tracks > 0)
                platform::showStatus(this, QStringLiteral("Saved to ") +
                                               platform::counted(tracks, "track", "tracks"));
        });
        m_actions.print[p] = make(t.print, [this, n] { print(n); });
        m_actions.exportFile[p] = make(t.exportFile, [this, n] {
            exportTo(n, QStringLiteral("Export Setting File %1").arg(n));
        });
        m_actions.copyPanel[p] = make(t.copy, [this, n] { copyAll(n); });
        m_actions.open[p]->setShortcut(t.openKey);
        m_actions.save[p]->setShortcut(t.saveKey);
        m_actions.saveAs[p]->setShortcut(t.saveAsKey);
        m_actions.print[p]->setShortcut(t.printKey);
    }
}

// Each panel's setup as text, copied to the clipboard and pasted from it, and its history.
void EditorWindow::createTextActions()
{
    // Here n is the panel number and n - 1 the array index. For pasting, the document is looked up
    // when the command runs, not when the action is made.
    for (int n = 1; n <= 2; ++n) {
        m_actions.copyText[n - 1] = makeAction(n == 1 ? "mnuCopyText1" : "mnuCopyText2",
                                               QStringLiteral("Copy Setup %1 as Text").arg(n),
                                               [this, n] { copySetupText(panelPrintout(n)); });
        m_actions.pasteText[n - 1] =
            makeAction(n == 1 ? "mnuPasteText1" : "mnuPasteText2",
                       QStringLiteral("Paste Setup into Panel %1").arg(n),
                       [this, n] { pasteSetupText(this, *m_undo, panel(n).document(), n); });
        m_actions.history[n - 1] = makeAction(n == 1 ? "mnuHistory1" : "mnuHistory2",
                                              n == 1 ? QStringLiteral("&History of Setup 1...")
                                                     : QStringLiteral("Histor&y of Setup 2..."),
                                              [this, n] { HistoryDialog::showFor(*this, n); });
    }
    m_actions.history[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    m_actions.history[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
}

// addMenu() appends to the bar, so the order of these calls is the order on screen: File, Edit,
// Help. createActions() must have run, since the menus take their actions from m_actions.
void EditorWindow::buildMenus()
{
    buildFileMenu();
    buildEditMenu();
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addActions({m_actions.help, m_actions.about});
}

void EditorWindow::buildFileMenu()
{
    const EditorActions& a = m_actions;
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QLatin1String(m_game.names.fileMenu));
    // Hands back the separator so that a caller can hide it, which the one after the navigation
    // pair needs.
    auto separator = [file](const char* name) {
        QAction* line = file->addSeparator();
        line->setObjectName(QLatin1String(name));
        return line;
    };
    file->addActions({a.open[0], a.open[1]});
    separator("mnuSep6");
    file->addActions(
        {a.save[0], a.save[1], a.saveAs[0], a.saveAs[1], a.saveToTracks[0], a.saveToTracks[1]});
    separator("mnuSep1");
    file->addActions({a.toMain, a.toOther});
    QAction* afterNavigation = separator("mnuSep2");
    // With toMain and toOther hidden, mnuSep1 and mnuSep2 have nothing visible between them;
    // hiding the second leaves one line between the save and print commands.
    if (m_context.standalone)
        afterNavigation->setVisible(false);
    file->addActions({a.printComparison, a.print[0], a.print[1], a.exportFile[0], a.exportFile[1],
                      a.exportComparison});
    separator("mnuSep3");
    file->addActions({a.garage, a.gearing, a.history[0], a.history[1], a.gameFolders});
    separator("mnuSep5");
    file->addAction(a.exit);
}

void EditorWindow::buildEditMenu()
{
    QMenu* edit = menuBar()->addMenu(QStringLiteral("E&dit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addActions({m_actions.undo, m_actions.redo});
    edit->addSeparator()->setObjectName(QStringLiteral("mnuSep4"));
    edit->addActions({m_actions.copyPanel[0], m_actions.copyPanel[1]});
    edit->addSeparator()->setObjectName(QStringLiteral("mnuSepText"));
    edit->addActions({m_actions.copyText[0], m_actions.copyText[1], m_actions.pasteText[0],
                      m_actions.pasteText[1]});
}

} // namespace editor
