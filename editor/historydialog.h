#pragma once

#include "history/store.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace editor {

class EditorWindow;
class Panel;

// History of Setup 1 or 2 (dlgHistory): the revisions of the file that panel shows, newest
// first, each with when it was kept, what it changed from the one before, by what and its note,
// which is edited as it is typed. One revision is shown in the other panel as a setup with no
// file, or brought back into this panel as one step to undo, unsaved. It follows the panel to
// the file it shows next.
class HistoryDialog : public QDialog
{
    Q_OBJECT

public:
    HistoryDialog(EditorWindow& editor, int panel);

    // Shows the History of Setup `panel`, made the first time.
    static HistoryDialog* showFor(EditorWindow& editor, int panel);

    // The revisions listed, newest first.
    [[nodiscard]] const QList<history::Revision>& revisions() const { return m_revisions; }
    // "race.stg of 2027-01-03 21:14": a revision as a setup with no file.
    [[nodiscard]] QString revisionName(int row) const;

private:
    void build();
    // Reads the revisions of the file the panel shows and lists them.
    void fill();
    void fillRows();
    void showSelected();
    void keepNote(const QString& note);
    void showInOtherPanel();
    void restore();
    [[nodiscard]] int selectedRow() const;
    [[nodiscard]] Panel& panel() const;
    [[nodiscard]] Panel& otherPanel() const;

    EditorWindow& m_editor;
    int m_panel;
    QString m_file; // whose revisions are listed
    QList<history::Revision> m_revisions;
    QLabel* m_state = nullptr;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_note = nullptr;
    QPushButton* m_showInOther = nullptr;
    QPushButton* m_restore = nullptr;
};

} // namespace editor
