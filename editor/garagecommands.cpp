// What the garage does to setup files: open them in a panel, show their folder, rename them, move
// them to the trash, and export the table.
#include "editor/dosnamequestion.h"
#include "editor/editorwindow.h"
#include "editor/garagewindow.h"
#include "editor/panel.h"
#include "editor/printing.h"
#include "editor/savetotracks.h"
#include "garage/csv.h"
#include "garage/garagefilter.h"
#include "garage/garagemodel.h"
#include "garage/trackscanner.h"
#include "platform/caselookup.h"
#include "platform/counted.h"
#include "platform/filehead.h"
#include "platform/filehistory.h"
#include "platform/filekind.h"
#include "platform/fileops.h"
#include "platform/filepath.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/statusline.h"
#include "platform/savefile.h"
#include "platform/trash.h"
#include "setup/settingrecord.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QUrl>

#include <set>

namespace editor {
namespace {

using garage::GarageModel;

QString quoted(const QString& path)
{
    return u'"' + platform::shownPath(QFileInfo(path).fileName()) + u'"';
}

// A question whose one answer besides Cancel is `verb`; true when that was the answer.
bool confirm(QWidget* parent, const QString& title, const QStringList& lines, const QString& verb)
{
    // The answer is the position of the verb in the list, and cancelling gives a negative number,
    // so only 0 is a yes.
    return platform::chooseVerb(parent, title, lines, {verb}) == 0;
}

// Makes `target` a copy of the setup `source`, an existing one written in place as a save does.
platform::Status copySetup(const QString& source, const QString& target)
{
    return platform::copyFile(source, target, setup::SettingRecord::Size);
}

} // namespace

// The current cell can stay where it is after its row is deselected. The path is then empty, which
// the commands for one setup take as nothing to do.
QString GarageWindow::currentPath() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() && m_table->selectionModel()->isRowSelected(current.row())
               ? current.data(GarageModel::PathRole).toString()
               : QString();
}

QStringList GarageWindow::selectedPaths() const
{
    // A setup whose file is gone has nothing to move.
    QStringList paths;
    // This gives one index for each selected row, so a setup is listed once however many columns
    // the table has.
    for (const QModelIndex& row : m_table->selectionModel()->selectedRows()) {
        if (!row.data(GarageModel::GoneRole).toBool())
            paths.append(row.data(GarageModel::PathRole).toString());
    }
    return paths;
}

void GarageWindow::updateActions()
{
    // The commands for one setup go by the current row, the trash by the whole selection. With
    // three rows selected, Open acts on the current one and the trash on all three, less those
    // whose file is gone.
    const bool one = !currentPath().isEmpty();
    const bool gone = one && currentIsGone();
    for (QAction* a : {m_open1, m_open2, m_showFolder, m_duplicate, m_copyToTracks, m_rename})
        a->setEnabled(one && !gone);
    m_trash->setEnabled(!selectedPaths().isEmpty());
    // A note can be edited whether or not the file is still there.
    m_editNote->setEnabled(one);
    m_restoreDeleted->setEnabled(gone);
}

QMenu* GarageWindow::rowMenu()
{
    // The actions are brought up to date first because the state of m_restoreDeleted decides which
    // menu is built: a setup whose file is gone gets only the two commands that still apply to it.
    updateActions();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuGarageRow"));
    if (m_restoreDeleted->isEnabled()) {
        menu->addActions({m_restoreDeleted, m_editNote});
        return menu;
    }
    menu->addActions({m_open1, m_open2, m_showFolder});
    menu->addSeparator();
    menu->addActions({m_duplicate, m_copyToTracks, m_rename, m_trash});
    menu->addSeparator();
    menu->addAction(m_editNote);
    return menu;
}

void GarageWindow::openIn(int panel)
{
    const QString path = currentPath();
    if (path.isEmpty())
        return;
    // The editor comes to the front only once the panel has opened the file; otherwise the garage
    // stays where it is.
    if (!m_editor.panel(panel).open(path))
        return;
    m_editor.raise();
    m_editor.activateWindow();
}

void GarageWindow::showFolder()
{
    const QString path = currentPath();
    if (!path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void GarageWindow::duplicate()
{
    const QString path = currentPath();
    if (path.isEmpty())
        return;
    const QString title = QStringLiteral("Duplicate Setting File");
    // The platform's dialog asks before a file is replaced.
    const QString target = platform::getSaveFileName(this, {title, QFileInfo(path).absolutePath(),
                                                            QStringLiteral("Setting files (*.stg)"),
                                                            QStringLiteral("stg")});
    // A cancelled dialog and an unanswered question about the DOS name both end as no path, so one
    // test covers them.
    const std::optional<QString> dosPath =
        target.isEmpty() ? std::nullopt : askDosPath(this, target);
    if (!dosPath)
        return;
    // Tested on the final path, not the one picked in the dialog, since the DOS name may differ
    // from it and turn out to be the source itself.
    if (platform::sameFile(*dosPath, path)) {
        platform::message(this, title,
                          {QStringLiteral("%1 is the file to duplicate.").arg(quoted(path)),
                           QStringLiteral("Give the copy another name.")});
        return;
    }
    const QString& copy = *dosPath;
    const platform::Status copied = copySetup(path, copy);
    if (!copied.ok()) {
        platform::message(this, title,
                          {QStringLiteral("%1 could not be copied to \"%2\".")
                               .arg(quoted(path), QDir::toNativeSeparators(copy)),
                           platform::reasonSentence(copied.error())});
        return;
    }
    followOnDisk(QFileInfo(copy).absolutePath());
    selectWhenListed(copy);
}

void GarageWindow::copyToTracks()
{
    const QString path = currentPath();
    if (path.isEmpty())
        return;
    // The copying is handed over as a function of the target. It holds its own copy of the path,
    // so it does not depend on the selection staying as it is.
    const int tracks =
        editor::copyToTracks(this, {&m_editor.panel(1), &m_editor.panel(2)},
                             {QStringLiteral("Copy to Tracks"), quoted(path),
                              m_scanner->gameFolder(), QFileInfo(path).fileName(),
                              [path](const QString& target) { return copySetup(path, target); }});
    // The table is scanned again whatever the count; only the status line depends on at least one
    // track having been copied to.
    m_scanner->rescan({}, true);
    if (tracks > 0)
        platform::showStatus(this, QStringLiteral("Copied to ") +
                                       platform::counted(tracks, "track", "tracks"));
}

void GarageWindow::startRename()
{
    const QModelIndex current = m_table->currentIndex();
    if (currentPath().isEmpty())
        return;
    // The name is edited in the file column, whichever column of the row was current.
    const QModelIndex name = current.siblingAtColumn(garage::FileColumn);
    m_table->setCurrentIndex(name);
    m_table->edit(name);
}

// What happens to each panel that shows `path`; with `onlyEdited`, only those with unsaved changes.
QStringList GarageWindow::panelLines(const QString& path, const QString& happens,
                                     bool onlyEdited) const
{
    QStringList lines;
    for (int p = 1; p <= 2; ++p) {
        const setup::SetupDocument& shown = m_editor.panel(p).document();
        // An unedited panel is left out only when `onlyEdited` is set. A panel showing the file
        // without changes gives a line such as: Panel 1 shows "a.stg": it keeps its values.
        if (!platform::samePlace(shown.currentFile(), path) ||
            (onlyEdited && shown.editedCount() == 0))
            continue;
        const int edits = shown.editedCount();
        const QString with =
            edits == 0 ? QString()
                       : QStringLiteral(" with ") +
                             platform::counted(edits, "unsaved change", "unsaved changes");
        // The three texts are filled in by one call, so a percent sign with a digit in a file name
        // is not taken for a placeholder.
        lines.append(
            QStringLiteral("Panel %1 shows %2%3: it %4.").arg(p).arg(quoted(path), with, happens));
    }
    return lines;
}

// Asks first where a file would be replaced, or a panel shows the file renamed.
bool GarageWindow::mayRename(const QString& path, const QString& replaced)
{
    QStringList lines;
    if (!replaced.isEmpty()) {
        lines << QStringLiteral("%1 already exists in this track's folder.").arg(quoted(replaced))
              << QStringLiteral("Replace it? It goes to the trash, and %1 takes its name.")
                     .arg(quoted(path));
        // Every panel showing the replaced file is named, edited or not, because it loses its file
        // and its values become unsaved.
        lines += panelLines(replaced,
                            QStringLiteral("keeps its values as unsaved changes, with "
                                           "no file"),
                            false);
    }
    // A panel showing the renamed file loses nothing, so it is named only if it has changes that a
    // save would write under the new name.
    lines += panelLines(
        path, QStringLiteral("follows the new name, and a save writes its changes there"), true);
    // With no file in the way and no edited panel there is nothing to ask, and the rename goes
    // ahead.
    return lines.isEmpty() ||
           confirm(this, QStringLiteral("Rename Setting File"), lines,
                   replaced.isEmpty() ? QStringLiteral("Rename") : QStringLiteral("Replace"));
}

// The file replaced goes to the trash first; a panel showing it keeps its values.
bool GarageWindow::trashReplaced(const QString& replaced, const QString& title,
                                 const QString& nothingDone)
{
    // This must come before the move, while the file is still at its place.
    platform::tellFound(replaced);
    const platform::Status trashed = platform::moveToTrash(replaced);
    // On failure the file has not moved and the caller stops; `nothingDone` is the caller's own
    // closing line, as both a rename and a restore come through here.
    if (!trashed.ok()) {
        platform::message(
            this, title,
            {platform::sentence(QStringLiteral("%1 could not be moved to the trash: %2")
                                    .arg(quoted(replaced), trashed.error())),
             nothingDone});
        return false;
    }
    // The panels are told only after the move succeeded, or they would let go of a file that is
    // still there.
    m_editor.fileTrashed(replaced);
    return true;
}

void GarageWindow::rename(const QString& path, const QString& typed)
{
    const QFileInfo from(path);
    // The comparison minds letter case, so typing the same name in other case still counts as a
    // rename.
    if (typed.trimmed().isEmpty() || typed.trimmed() == from.fileName())
        return;
    const QString title = QStringLiteral("Rename Setting File");
    const std::optional<QString> alone = fileNameAlone(this, typed.trimmed());
    // The second question is asked only if the first gave a name. The DOS name can come out equal
    // to the present one, and then there is nothing to do.
    const std::optional<QString> dosName = alone ? askDosName(this, *alone) : std::nullopt;
    if (!dosName || *dosName == from.fileName())
        return;
    const QString name = *dosName;
    const QString folder = from.absolutePath();
    const QString target = QDir(folder).filePath(name);
    // Looks for a file already holding the new name. When "oval.stg" becomes "OVAL.STG" the entry
    // found may be the file itself, and unless it were cleared here, the file to rename would go
    // to the trash.
    QString replaced = platform::findEntry(folder, name);
    if (platform::samePlace(replaced, path))
        replaced.clear(); // the same file, another letter case
    // The order matters: the user agrees first, then the file in the way is moved, and only then
    // is the name free for the rename below.
    if (!mayRename(path, replaced) ||
        (!replaced.isEmpty() &&
         !trashReplaced(replaced, title, QStringLiteral("Nothing was renamed."))))
        return;
    if (const platform::Status renamed = platform::renameFile(path, target); !renamed.ok()) {
        platform::message(this, title,
                          {platform::sentence(
                              QStringLiteral("%1 could not be renamed to \"%2\": %3")
                                  .arg(quoted(path), platform::shownPath(name), renamed.error()))});
        // The folder is read again even after a failed rename, because the replaced file may
        // already have gone to the trash.
        followOnDisk(folder);
        return;
    }
    m_editor.fileRenamed(path, target);
    followOnDisk(folder);
    selectWhenListed(target);
}

void GarageWindow::trash()
{
    // The paths are taken once, before the question, so the files moved are those the question was
    // about even if rows change meanwhile.
    const QStringList paths = selectedPaths();
    if (paths.isEmpty())
        return;
    const QString title = QStringLiteral("Move to Trash");
    QStringList lines{paths.size() == 1
                          ? QStringLiteral("Move %1 to the trash?").arg(quoted(paths[0]))
                          : QStringLiteral("Move these %1 setups to the trash?").arg(paths.size())};
    for (const QString& path : paths)
        lines += panelLines(
            path, QStringLiteral("keeps its values as unsaved changes, with no file"), false);
    if (!confirm(this, title, lines, QStringLiteral("Move to Trash")))
        return;
    QStringList failed;
    // A set, so that each folder is read again once: five setups from two folders make two scans,
    // after all the moves.
    std::set<QString> folders;
    for (const QString& path : paths) {
        folders.insert(QFileInfo(path).absolutePath());
        // Its history keeps it as a deleted setup.
        platform::tellFound(path);
        const platform::Status trashed = platform::moveToTrash(path);
        if (!trashed.ok()) {
            failed << platform::sentence(
                QStringLiteral("%1: %2").arg(quoted(path), trashed.error()));
            // One failure does not stop the rest. The panels are not told about this file, and the
            // reason waits for the single message at the end.
            continue;
        }
        m_editor.fileTrashed(path);
    }
    for (const QString& folder : folders)
        followOnDisk(folder);
    if (!failed.isEmpty())
        platform::message(this, title,
                          QStringList{QStringLiteral("These could not be moved to the trash and "
                                                     "stay where they are:")} +
                              failed);
}

// The newest revision of a setup whose file is gone, written back at its place; a file of that
// name there now is asked about, and goes to the trash.
void GarageWindow::restoreDeleted()
{
    const QModelIndex current = m_table->currentIndex();
    // A row without a revision gives 0, and so does having no current row, so this one test covers
    // both.
    const qint64 revision = current.data(GarageModel::RevisionRole).toLongLong();
    if (revision == 0)
        return;
    const QString path = current.data(GarageModel::PathRole).toString();
    const QString title = QStringLiteral("Restore Deleted Setup");
    const QFileInfo place(path);
    // The file found may be spelt differently from `path`; the question and the trash use its own
    // name, while the setup is written back under `path`.
    const QString there = platform::findEntry(place.absolutePath(), place.fileName());
    if (!there.isEmpty()) {
        const QStringList lines =
            QStringList{QStringLiteral("%1 is in this track's folder now.").arg(quoted(there)),
                        QStringLiteral("Replace it? It goes to the trash, and the deleted setup "
                                       "takes its place.")} +
            panelLines(there, QStringLiteral("keeps its values as unsaved changes, with no file"),
                       false);
        if (!confirm(this, title, lines, QStringLiteral("Replace")) ||
            !trashReplaced(there, title, QStringLiteral("Nothing was restored.")))
            return;
    }
    // Reached only when the place was free or has just been cleared. If the writing fails, neither
    // the lists nor the selection are touched.
    if (!writeBack(path, revision))
        return;
    followOnDisk(place.absolutePath());
    refreshGone();
    selectWhenListed(path);
}

// After a change to `folder`: the panels that list it and the table show it at once.
void GarageWindow::followOnDisk(const QString& folder)
{
    // The panels and the table keep separate lists, so a command that changes a folder has to
    // bring both up to date.
    m_editor.folderChanged(folder);
    m_scanner->rescan({folder});
}

void GarageWindow::selectWhenListed(const QString& path)
{
    // The path is noted before the search. If the model has no row for it yet, for instance
    // because a scan has still to deliver it, the note stays and the selection is left as it was.
    m_pendingSelection = path;
    const int row = m_model->rowOf(path);
    if (row < 0)
        return;
    // The model's row is not the table's: filtering and sorting lie between. A setup the filter
    // hides has no row in the table, and as the note is cleared first, it is not selected later
    // either.
    const QModelIndex shown = m_filter->mapFromSource(m_model->index(row, garage::FileColumn));
    m_pendingSelection.clear();
    if (!shown.isValid())
        return;
    m_table->setCurrentIndex(shown);
    // The whole row has to be selected, not just the current cell, or currentPath would return
    // nothing for it and the commands would stay disabled.
    m_table->selectionModel()->select(shown, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    m_table->scrollTo(shown);
}

void GarageWindow::exportCsv()
{
    const QString title = QStringLiteral("Export Garage Table");
    const QString path = platform::getSaveFileName(
        this, {title, exportFolder(QDir::homePath()), QStringLiteral("CSV files (*.csv)"),
               QStringLiteral("csv"), QStringLiteral("garage.csv")});
    if (path.isEmpty())
        return;
    // The columns shown, in the order the header shows them.
    QList<int> columns;
    const QHeaderView* header = m_table->horizontalHeader();
    // Goes by position on screen and turns each into the model's column. If column 2 was dragged
    // to the front of three, the list is 2, 0, 1; a hidden column is left out.
    for (int v = 0; v < header->count(); ++v) {
        const int column = header->logicalIndex(v);
        if (!header->isSectionHidden(column))
            columns.append(column);
    }
    // A path that exists but is no regular file is refused before anything is written. Its reason
    // stays in `written`, so this failure and a failed write end in the same message.
    platform::Status written = platform::regularOrMissing(path);
    // The rows come from the filter, not the model behind it, so the export holds what the table
    // shows.
    if (written.ok())
        written = platform::replaceFile(path, garage::toCsv(*m_filter, columns));
    if (written.ok())
        rememberExport(path);
    else
        platform::message(this, title,
                          {QStringLiteral("The table could not be saved as \"%1\".")
                               .arg(QDir::toNativeSeparators(path)),
                           platform::reasonSentence(written.error())});
}

} // namespace editor
