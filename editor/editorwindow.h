#pragma once

#include "editor/editoractions.h"
#include "editor/printing.h"
#include "setup/game.h"
#include "setup/printout.h"
#include "shell/navigator.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <span>
#include <vector>

class QAction;
class QLabel;
class QTimer;
class QMenu;
class QUndoStack;

namespace platform {
class FileWatcher;
}
namespace shell {
struct Program;
} // namespace shell

namespace editor {

class Panel;

// What a program tells its editor window.
struct EditorContext
{
    shell::Navigator* navigator = nullptr; // the start window and the other editor
    // An editor alone: the program whose INI file it reads before it checks its game; it has no
    // navigation. None when a start window read the game folders.
    const shell::Program* standalone = nullptr;
    QString programFolder; // where a standalone editor looks for its INI file
    QString helpDocument;  // the resource path of the help document
    // Every game the program edits, to tell which one a file opened from anywhere fits; the
    // editor's own alone when empty.
    std::span<const setup::Game* const> games = {};
};

// A game's editor window: two panels side by side, built from the game's table. Before it
// closes or the program ends, it settles the panels' unsaved changes with the user.
class EditorWindow : public QMainWindow, public shell::UnsavedWork
{
    Q_OBJECT

public:
    EditorWindow(const setup::Game& game, EditorContext context, QWidget* parent = nullptr);
    ~EditorWindow() override;

    [[nodiscard]] const setup::Game& game() const { return m_game; }
    // The help document F1 opens.
    [[nodiscard]] const QString& helpDocument() const { return m_context.helpDocument; }
    // Panel 1 or 2.
    [[nodiscard]] Panel& panel(int number) const { return *m_panels[number - 1]; }

    // Another window moved or changed files under the panels. A panel showing `path` shows it
    // under its new name `to`, its values as they were; or keeps its values, unsaved, with no
    // file, once `path` went to the trash or was replaced.
    void fileRenamed(const QString& path, const QString& to);
    void fileTrashed(const QString& path);
    // The panels that list `folder` list it anew.
    void folderChanged(const QString& folder);

    // Carries a setting, the settings of a group, or every setting from panel `from` to the
    // other, as one step to undo.
    void copySetting(int from, int setting);
    void copyGroup(int from, setup::Group group);
    void copyAll(int from);
    // The context menu of a value box; the caller owns it.
    [[nodiscard]] QMenu* valueMenu(int panel, int setting);
    [[nodiscard]] QUndoStack& undoStack() const { return *m_undo; }

    // Opens the first file in panel 1 and the second, if given, in panel 2, as Open does; with
    // the game `chosen` for them by the player (an option, a question), not asked again.
    void openFiles(const QStringList& files, bool chosen = false);

    [[nodiscard]] bool mayLeave() override;
    // Exit: ends the program once the unsaved changes of its windows are settled.
    void endProgram() { exitProgram(false); }

Q_SIGNALS:
    // The panels show another game folder, chosen with Game Folders.
    void gameFolderChanged();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Folders
    {
        QString game;
        QStringList iniHint; // names the INI file to change
        bool exeReported = false;
    };
    [[nodiscard]] Folders readFolders();
    // Whether `path` may open in panel `panel`: asked first when it fits another game.
    [[nodiscard]] bool mayOpen(int panel, const QString& path);
    // The panels' files watched, and looked at after a change on disk.
    void followTheDisk();
    void createActions();
    void createPanelActions();
    void createTextActions();
    [[nodiscard]] QAction* makeAction(const char* name, const QString& caption,
                                      std::function<void()> run);
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildStatusBar();
    void connectPanel(int panel);
    // Watches the files shown, and their folders, for changes other programs make; the panels
    // look at the disk once it is watching.
    void watchFiles();
    void otherPanelSaved(const Panel& writer, const QString& path);
    void centre();
    // Runs `go`, which closes the window or ends the program, once the unsaved changes are
    // settled; inside it the window goes without asking again.
    void leave(const std::function<void()>& go);
    void moveTo(bool toStart);
    void open(int panel);
    void rereadFolders();
    // Lists the tracks of the game folder and shows them in both panels, each on its first.
    void initTracks();
    void exitProgram(bool closeFirst);
    // The printout of panel 1 or 2, or for 0 the comparison: printed, or exported under `title`.
    void print(int panel);
    void exportTo(int panel, const QString& title);
    [[nodiscard]] setup::Printout panelPrintout(int panel) const;
    [[nodiscard]] setup::Printout comparisonPrintout() const;
    [[nodiscard]] ExportPlace exportPlace(int panel) const;
    void about();
    void copy(int from, const std::vector<int>& settings, const QString& what,
              bool wholePanel = false);
    void updateMarks();

    const setup::Game& m_game;
    EditorContext m_context;
    std::array<Panel*, 2> m_panels{};
    QUndoStack* m_undo;
    EditorActions m_actions;
    std::vector<QLabel*> m_rowLabels; // the label that marks each setting
    QLabel* m_differences = nullptr;
    QLabel* m_unsaved = nullptr;
    platform::FileWatcher* m_watcher;
    QTimer* m_diskLook;     // one look after a burst of changes
    bool m_leaving = false; // the user has settled the changes of the window that is going
    // While set, updateMarks only notes that it was asked for (m_marksAsked).
    bool m_marksHeld = false;
    bool m_marksAsked = false;
};

} // namespace editor
