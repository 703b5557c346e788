#pragma once

#include "editor/frozentableview.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTimer>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTableView;
class QToolButton;

namespace garage {
class GarageFilter;
class GarageModel;
class TrackScanner;
} // namespace garage

namespace editor {

class EditorWindow;
class Panel;

// The garage of an editor: every setup of every track folder of its game in one table, kept as the
// disk is, from which a setup opens in either panel, is renamed, goes to the trash, or the table is
// exported. One per editor, which owns it; it never keeps the program running.
class GarageWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit GarageWindow(EditorWindow& editor);
    ~GarageWindow() override;

    // Shows the garage of `editor`, making it the first time.
    static GarageWindow* showFor(EditorWindow& editor);

    [[nodiscard]] garage::GarageModel& model() const { return *m_model; }
    [[nodiscard]] garage::GarageFilter& filter() const { return *m_filter; }
    [[nodiscard]] garage::TrackScanner& scanner() const { return *m_scanner; }
    [[nodiscard]] QTableView* table() const { return m_table; }

    // The menu of the table's header: a check box a column that can be hidden. The caller owns it.
    [[nodiscard]] QMenu* columnsMenu();
    // The context menu of the rows selected. The caller owns it.
    [[nodiscard]] QMenu* rowMenu();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void createActions();
    void buildMenus();
    [[nodiscard]] QWidget* buildFilterBar();
    void buildTable();
    void addContextMenus();
    void buildStatusBar();
    void sizeColumns();
    void restoreColumns();
    void setColumnShown(int column, bool shown);
    void fillTrackChooser();
    void updateCount();
    void updateActions();
    void followPanelOne();
    void connectScanner();
    void scanning(bool busy);
    void startScan();

    // The file operations, in garagecommands.cpp.
    [[nodiscard]] QString currentPath() const;
    [[nodiscard]] QStringList selectedPaths() const;
    void openIn(int panel);
    void showFolder();
    void duplicate();
    void copyToTracks();
    void startRename();
    void rename(const QString& path, const QString& newName);
    [[nodiscard]] bool mayRename(const QString& path, const QString& replaced);
    // Moves the file `replaced` to the trash before another takes its name; `nothingDone` says
    // what did not happen when it cannot.
    [[nodiscard]] bool trashReplaced(const QString& replaced, const QString& title,
                                     const QString& nothingDone);
    void trash();
    void exportCsv();
    [[nodiscard]] QStringList panelLines(const QString& path, const QString& happens,
                                         bool onlyEdited) const;
    void followOnDisk(const QString& folder);
    void selectWhenListed(const QString& path);

    // The history of the setups, in garagehistory.cpp: their notes, and those whose file is gone.
    void followHistory();
    void refreshNotes();
    void refreshGone();
    [[nodiscard]] bool currentIsGone() const;
    void editNote();
    void setNoteOf(const QModelIndex& index, const QString& note);
    void restoreDeleted();
    // The file of a gone setup is written back from its newest revision.
    [[nodiscard]] bool writeBack(const QString& path, qint64 revision);

    EditorWindow& m_editor;
    garage::GarageModel* m_model;
    garage::GarageFilter* m_filter;
    garage::TrackScanner* m_scanner;
    FrozenTableView* m_table = nullptr;
    QLineEdit* m_text = nullptr;
    QComboBox* m_tracks = nullptr;
    QCheckBox* m_differs = nullptr;
    QCheckBox* m_deleted = nullptr; // shows the setups whose file is gone
    QTimer m_goneLook;              // one look at the gone setups after a burst of changes
    QLabel* m_count = nullptr;
    QProgressBar* m_progress = nullptr;
    QToolButton* m_stop = nullptr;
    QTimer m_progressDelay;     // a progress bar only for a reading that takes longer than a glance
    QString m_pendingSelection; // a file to select once the table lists it

    QAction* m_open1 = nullptr;
    QAction* m_open2 = nullptr;
    QAction* m_showFolder = nullptr;
    QAction* m_duplicate = nullptr;
    QAction* m_copyToTracks = nullptr;
    QAction* m_rename = nullptr;
    QAction* m_trash = nullptr;
    QAction* m_editNote = nullptr;
    QAction* m_restoreDeleted = nullptr;
    QAction* m_export = nullptr;
    QAction* m_refresh = nullptr;
    QAction* m_close = nullptr;
    QAction* m_exit = nullptr; // ends the program, as the editor's Exit
};

} // namespace editor
