/*
 * Lists the kept revisions of the setup file one panel shows, and lets the player note, view or
 * restore one. Fresh data enters through `fill`, which reads the store into `m_revisions`;
 * `fillRows` then makes one row per revision in the same order, so a row number is also an index
 * into that list. The note field and the buttons are set from the selected row by `showSelected`.
 * Signals from the panel and the history keeper lead back to `fill`, so the two stay in step while
 * the dialog lives.
 */
#include "editor/historydialog.h"

#include "editor/editorwindow.h"
#include "editor/historykeeping.h"
#include "editor/panel.h"
#include "editor/restorerevision.h"
#include "editor/unsavedquestion.h"
#include "history/keeper.h"
#include "platform/filename.h"
#include "platform/gui/buttonpress.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/messagebox.h"
#include "setup/changesummary.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace editor {
namespace {

// The most characters of the column of changes shown at once; its tip shows a longer line.
constexpr int ChangeWidthChars = 72;

// The order must match the header labels in `build` and the strings each item is made of in
// `fillRows`: both go by position, while `keepNote` and the column widths go by these names.
enum HistoryColumn
{
    WhenColumn,
    ChangeColumn,
    ByColumn,
    NoteColumn,
};

// "2027-01-03 21:14", in the user's time zone.
QString whenText(const history::Revision& revision)
{
    return revision.seen.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// For display only; `m_file` keeps the full path, which the store and the keeper are asked by.
QString fileName(const QString& path)
{
    return platform::shownFileName(QFileInfo(path).fileName());
}

} // namespace

// `build` comes before the first `fill`, which writes into the widgets made there.
HistoryDialog::HistoryDialog(EditorWindow& editor, int panel)
    : QDialog(&editor), m_editor(editor), m_panel(panel)
{
    setObjectName(QStringLiteral("dlgHistory"));
    setWindowTitle(QStringLiteral("History of Setup %1").arg(panel));
    build();
    platform::setHelpTopic(this, setup::HistoryHelpTopic);
    platform::installContextHelp(this, editor.helpDocument());
    platform::pressButtonsWithEnter(this);
    // The panel shows another file, or its own under another name: its history is listed.
    connect(&this->panel(), &Panel::loaded, this, &HistoryDialog::fill);
    connect(&this->panel(), &Panel::moved, this, &HistoryDialog::fill);
    // The keeper reports each changed path, so those of other files are passed over. Without a
    // keeper nothing is connected, and `fill` says that no history is kept.
    if (history::Keeper* keeper = historyKeeper()) {
        connect(keeper, &history::Keeper::changed, this, [this](const QString& path) {
            if (path == m_file)
                fill();
        });
    }
    fill();
    // At least 940 by 420: a size hint of 700 by 500 gives 940 by 500.
    resize(sizeHint().expandedTo(QSize(940, 420)));
}

// At most one dialog per panel is made here. An earlier one is found among the editor's direct
// children, since the constructor makes the editor its parent; closing it only hides it, so it is
// found again and shown.
HistoryDialog* HistoryDialog::showFor(EditorWindow& editor, int panel)
{
    HistoryDialog* dialog = nullptr;
    for (auto* open : editor.findChildren<HistoryDialog*>(Qt::FindDirectChildrenOnly)) {
        if (open->m_panel == panel)
            dialog = open;
    }
    if (!dialog)
        dialog = new HistoryDialog(editor, panel);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void HistoryDialog::build()
{
    auto* layout = new QVBoxLayout(this);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("lblHistory"));
    m_state->setWordWrap(true);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstHistory"));
    m_list->setHeaderLabels({QStringLiteral("When"), QStringLiteral("What changed"),
                             QStringLiteral("By"), QStringLiteral("Note")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(true);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &HistoryDialog::showSelected);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("txtNote"));
    m_note->setPlaceholderText(QStringLiteral("A note on this revision"));
    // `textEdited` comes only from the user's typing. `textChanged` would also fire when
    // `showSelected` fills the field, and would write each selected note back to the store.
    connect(m_note, &QLineEdit::textEdited, this, &HistoryDialog::keepNote);
    auto* noteLabel = new QLabel(QStringLiteral("&Note:"), this);
    noteLabel->setBuddy(m_note);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(noteLabel);
    noteRow->addWidget(m_note, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    // Panels are numbered 1 and 2, so 3 minus one gives the other: 3 - 1 = 2, 3 - 2 = 1.
    m_showInOther = buttons->addButton(QStringLiteral("&Show in Panel %1").arg(3 - m_panel),
                                       QDialogButtonBox::ActionRole);
    m_showInOther->setObjectName(QStringLiteral("cmdShowInOtherPanel"));
    m_restore = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::ActionRole);
    m_restore->setObjectName(QStringLiteral("cmdRestore"));
    connect(m_showInOther, &QPushButton::clicked, this, &HistoryDialog::showInOtherPanel);
    connect(m_restore, &QPushButton::clicked, this, &HistoryDialog::restore);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { platform::showHelp(this, m_editor.helpDocument(), setup::HistoryHelpTopic); });
    layout->addWidget(m_state);
    layout->addWidget(m_list, 1);
    layout->addLayout(noteRow);
    layout->addWidget(buttons);
}

Panel& HistoryDialog::panel() const
{
    return m_editor.panel(m_panel);
}

Panel& HistoryDialog::otherPanel() const
{
    return m_editor.panel(3 - m_panel);
}

// Starts from an empty list, so a panel without a file or a program without a keeper ends with no
// rows and the controls disabled.
void HistoryDialog::fill()
{
    m_file = panel().document().currentFile();
    m_revisions.clear();
    history::Keeper* keeper = historyKeeper();
    if (m_file.isEmpty()) {
        m_state->setText(QStringLiteral("Panel %1 shows no setting file.").arg(m_panel));
    } else if (!keeper) {
        m_state->setText(QStringLiteral("This program keeps no history of setups."));
    } else {
        const auto found = keeper->store().revisions(m_file);
        keeper->note(found);
        m_revisions = found.value;
        const QString name = u'"' + fileName(m_file) + u'"';
        // The failure is tested first, or an unreadable history with no revisions would pass for
        // an empty one. Both values go into one `arg` call, so a "%2" within the file name is left
        // as it is.
        m_state->setText(
            !found.ok() ? platform::sentence(QStringLiteral("The history of %1 cannot be read: %2")
                                                 .arg(name, found.error()))
            : m_revisions.isEmpty()
                ? QStringLiteral("No revision of %1 is kept yet.").arg(name)
                : QStringLiteral("The revisions of %1, newest first.").arg(name));
    }
    fillRows();
}

void HistoryDialog::fillRows()
{
    // Read before the list is cleared. The selection is kept by row number: with row 4 selected
    // and only three rows now, min(4, 2) selects row 2; with none selected, the newest is.
    const int selected = std::max(selectedRow(), 0);
    // `m_revisions` is already the new list while the old rows are still there. A selection signal
    // from `clear` would have `showSelected` index the new list by an old row.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    const setup::Game& game = m_editor.game();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_revisions.size());
    for (qsizetype i = 0; i < m_revisions.size(); ++i) {
        const history::Revision& r = m_revisions[i];
        // Newest first, so the revision before row i is at i + 1. Of three rows, row 0 is compared
        // with row 1, and row 2 has nothing older to compare with.
        const QString change =
            i + 1 < m_revisions.size()
                ? setup::changeSummary(game, setup::SettingRecord::decode(m_revisions[i + 1].head),
                                       setup::SettingRecord::decode(r.head))
                : QStringLiteral("the first revision kept");
        auto* item = new QTreeWidgetItem(
            QStringList{whenText(r), change, history::programName(r.by), r.note});
        item->setToolTip(ChangeColumn, change);
        rows.append(item);
    }
    m_list->addTopLevelItems(rows);
    for (int c : {WhenColumn, ChangeColumn, ByColumn})
        m_list->resizeColumnToContents(c);
    // A long line of changes is cut rather than pushing the notes out of sight.
    const int widest = m_list->fontMetrics().averageCharWidth() * ChangeWidthChars;
    // With characters averaging 7 pixels the limit is 504: a column of 900 is cut to 504, one of
    // 300 stays.
    m_list->setColumnWidth(ChangeColumn, std::min(m_list->columnWidth(ChangeColumn), widest));
    if (!rows.isEmpty())
        m_list->setCurrentItem(rows.value(std::min<qsizetype>(selected, rows.size() - 1)));
    // Called by hand as the list's signals are blocked, and for an empty list too, where it clears
    // the note and disables the controls.
    showSelected();
}

int HistoryDialog::selectedRow() const
{
    QTreeWidgetItem* current = m_list->currentItem();
    return current ? m_list->indexOfTopLevelItem(current) : -1;
}

QString HistoryDialog::revisionName(int row) const
{
    // `value` gives a default revision for a row out of range, where indexing would not be
    // allowed.
    return QStringLiteral("%1 of %2").arg(fileName(m_file), whenText(m_revisions.value(row)));
}

void HistoryDialog::showSelected()
{
    const int row = selectedRow();
    const bool one = row >= 0;
    m_note->setEnabled(one);
    // Set only when different: `setText` moves the cursor to the end, which would disturb typing
    // when the list is refilled meanwhile.
    if (m_note->text() != (one ? m_revisions[row].note : QString()))
        m_note->setText(one ? m_revisions[row].note : QString());
    m_showInOther->setEnabled(one);
    m_restore->setEnabled(one);
}

// Runs at each edit of the field. The list and `m_revisions` take the note only once the keeper
// has stored it, so after a failure they still show the last note kept.
void HistoryDialog::keepNote(const QString& note)
{
    const int row = selectedRow();
    history::Keeper* keeper = historyKeeper();
    if (row < 0 || !keeper)
        return;
    const platform::Status kept = keeper->setNote(m_file, m_revisions[row].id, note);
    if (!kept.ok()) {
        m_state->setText(
            platform::sentence(QStringLiteral("The note could not be kept: %1").arg(kept.error())));
        return;
    }
    m_revisions[row].note = note;
    m_list->topLevelItem(row)->setText(NoteColumn, note);
    // Without its note a revision may be one too many, and go.
    if (note.isEmpty())
        fill();
}

void HistoryDialog::showInOtherPanel()
{
    const int row = selectedRow();
    // The selection is tested first, so nothing is asked about unsaved changes without a revision
    // to show.
    if (row < 0 || !settleUnsaved(this, {&otherPanel()}))
        return;
    otherPanel().showSetup(setup::SettingRecord::decode(m_revisions[row].head), revisionName(row));
}

void HistoryDialog::restore()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    auto* step =
        new RestoreRevision(panel().document(), setup::SettingRecord::decode(m_revisions[row].head),
                            QStringLiteral("Restore %1").arg(revisionName(row)));
    // A step that changes nothing would only add an empty undo. It never reached the stack, so it
    // is deleted here.
    if (step->changesNothing()) {
        delete step;
        platform::message(this, windowTitle(),
                          {QStringLiteral("Panel %1 shows %2 already.")
                               .arg(m_panel)
                               .arg(u'"' + revisionName(row) + u'"')});
        return;
    }
    // The stack takes ownership of the step and carries it out at once by calling its `redo`.
    m_editor.undoStack().push(step);
}

} // namespace editor
