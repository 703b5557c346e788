// The editor window's commands: its actions, with their keys, and the menus that hold them.
#include "editor/editorwindow.h"
#include "editor/garagewindow.h"
#include "editor/gearingwindow.h"
#include "editor/panel.h"
#include "editor/savetotracks.h"
#include "editor/setuppaste.h"
#include "platform/gui/helpviewer.h"
#include "shell/gui/gamefoldersdialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace editor {

QAction* EditorWindow::command(const char* name, const QString& caption, std::function<void()> run)
{
    auto* a = new QAction(caption, this);
    if (name)
        a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
}

void EditorWindow::createActions()
{
    const setup::WindowNames& names = m_game.names;
    EditorActions& a = m_actions;
    createPanelActions();
    createTextActions();
    a.toMain = command(names.toMainItem, QStringLiteral("To &Main Menu"), [this] { moveTo(true); });
    a.toOther =
        command(names.toOtherItem, QLatin1String(names.toOtherCaption), [this] { moveTo(false); });
    a.printComparison = command("mnuPrintCompare", QStringLiteral("Print &Comparison"),
                                [this] { print(comparison()); });
    a.printComparison->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    a.exportComparison =
        command("mnuExportCompare", QStringLiteral("Export Comparison..."),
                [this] { exportTo(comparison(), QStringLiteral("Export Comparison")); });
    a.gameFolders = command("mnuGameFolders", QStringLiteral("&Game Folders..."),
                            [this] { shell::chooseGameFolders(this, *m_context.navigator); });
    a.gameFolders->setEnabled(m_context.navigator != nullptr);
    a.garage =
        command("mnuGarage", QStringLiteral("Garage..."), [this] { GarageWindow::showFor(*this); });
    a.garage->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    a.gearing = command("mnuGearing", QStringLiteral("Gear&ing..."),
                        [this] { GearingWindow::showFor(*this); });
    a.exit = command("mnuExit", QStringLiteral("E&xit"), [this] { exitProgram(false); });
    a.closeAndExit = command(nullptr, QStringLiteral("E&xit"), [this] { exitProgram(true); });
    a.undo = m_undo->createUndoAction(this, QStringLiteral("&Undo"));
    a.undo->setObjectName(QStringLiteral("mnuUndo"));
    a.undo->setShortcuts(QKeySequence::Undo);
    a.redo = m_undo->createRedoAction(this, QStringLiteral("&Redo"));
    a.redo->setObjectName(QStringLiteral("mnuRedo"));
    a.redo->setShortcuts(QKeySequence::Redo);
    a.help = command(names.helpItem, QLatin1String(names.helpCaption),
                     [this] { platform::showHelp(this, m_context.helpDocument, 0); });
    a.about = command("mnuHelpAbout", QStringLiteral("&About"), [this] { about(); });
    if (m_context.standalone) {
        a.toMain->setVisible(false);
        a.toOther->setVisible(false);
    }
}

// Open, Save, Save As, Save to Tracks, Print, Export and Copy of each panel.
void EditorWindow::createPanelActions()
{
    struct Texts
    {
        const char* open[2];
        QKeySequence openKey;
        const char* save[2];
        const char* saveAs[2];
        const char* saveToTracks[2];
        const char* print[2];
        const char* exportFile[2];
        const char* copy[2];
    };
    const Texts texts[] = {{{"mnuOpen1", "&Open Setup into Panel 1..."},
                            QKeySequence(Qt::CTRL | Qt::Key_O),
                            {"mnuSave", "&Save File 1"},
                            {"mnuSaveAs", "Save File 1 &As"},
                            {"mnuSaveToTracks", "Save 1 to Tracks..."},
                            {"mnuPrintFile1", "P&rint File 1"},
                            {"mnuExportFile1", "Export File 1..."},
                            {"mnuCopy1To2", "Copy Panel &1 to Panel 2"}},
                           {{"mnuOpen2", "O&pen Setup into Panel 2..."},
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O),
                            {"mnuSave2", "Sa&ve File 2"},
                            {"mnuSaveAs2", "Sav&e File 2 As"},
                            {"mnuSaveToTracks2", "Save 2 to Tracks..."},
                            {m_game.names.printFile2Item, "Pri&nt File 2"},
                            {"mnuExportFile2", "Export File 2..."},
                            {"mnuCopy2To1", "Copy Panel &2 to Panel 1"}}};
    // Panel 1 has the standard keys; panel 2 adds Alt to them.
    const QKeySequence keys[][3] = {{QKeySequence(QKeySequence::Save),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                                     QKeySequence(QKeySequence::Print)},
                                    {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), QKeySequence(),
                                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)}};
    for (int p = 0; p < 2; ++p) {
        const Texts& t = texts[p];
        Panel* panel = m_panels[p];
        const int n = p + 1;
        m_actions.open[p] = command(t.open[0], QLatin1String(t.open[1]), [this, n] { open(n); });
        m_actions.open[p]->setShortcut(t.openKey);
        m_actions.save[p] =
            command(t.save[0], QLatin1String(t.save[1]), [panel] { panel->save(); });
        m_actions.saveAs[p] =
            command(t.saveAs[0], QLatin1String(t.saveAs[1]), [panel] { panel->saveAs(); });
        m_actions.saveToTracks[p] = command(t.saveToTracks[0], QLatin1String(t.saveToTracks[1]),
                                            [this, n] { editor::saveToTracks(this, m_panels, n); });
        m_actions.print[p] =
            command(t.print[0], QLatin1String(t.print[1]), [this, n] { print(single(n)); });
        m_actions.exportFile[p] =
            command(t.exportFile[0], QLatin1String(t.exportFile[1]), [this, n] {
                exportTo(single(n), QStringLiteral("Export Setting File %1").arg(n));
            });
        m_actions.copyPanel[p] =
            command(t.copy[0], QLatin1String(t.copy[1]), [this, n] { copyAll(n); });
        m_actions.save[p]->setShortcut(keys[p][0]);
        m_actions.saveAs[p]->setShortcut(keys[p][1]);
        m_actions.print[p]->setShortcut(keys[p][2]);
    }
}

// Each panel's setup as text: copied to the clipboard, and pasted from it.
void EditorWindow::createTextActions()
{
    for (int n = 1; n <= 2; ++n) {
        m_actions.copyText[n - 1] = command(n == 1 ? "mnuCopyText1" : "mnuCopyText2",
                                            QStringLiteral("Copy Setup %1 as Text").arg(n),
                                            [this, n] { copySetupText(single(n)); });
        m_actions.pasteText[n - 1] =
            command(n == 1 ? "mnuPasteText1" : "mnuPasteText2",
                    QStringLiteral("Paste Setup into Panel %1").arg(n),
                    [this, n] { pasteSetupText(this, *m_undo, panel(n)); });
    }
}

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
    if (m_context.standalone)
        afterNavigation->setVisible(false);
    file->addActions({a.printComparison, a.print[0], a.print[1], a.exportFile[0], a.exportFile[1],
                      a.exportComparison});
    separator("mnuSep3");
    file->addActions({a.garage, a.gearing, a.gameFolders});
    separator("mnuSep5");
    file->addAction(a.exit);
}

void EditorWindow::buildEditMenu()
{
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addActions({m_actions.undo, m_actions.redo});
    edit->addSeparator()->setObjectName(QStringLiteral("mnuSep4"));
    edit->addActions({m_actions.copyPanel[0], m_actions.copyPanel[1]});
    edit->addSeparator()->setObjectName(QStringLiteral("mnuSepText"));
    edit->addActions({m_actions.copyText[0], m_actions.copyText[1], m_actions.pasteText[0],
                      m_actions.pasteText[1]});
}

} // namespace editor
