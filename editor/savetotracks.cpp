/*
 * Writes one setup into the folders of several tracks picked in a dialog. A panel's setup is first
 * wrapped as a TrackCopy, whose callback does the actual writing; then the tracks are looked up,
 * the dialog runs, and the checked tracks are written one by one. The outcomes gather in a Saves,
 * which afterwards decides what the panels list again and what the closing message says. A failure
 * at one track does not stop the rest, but a cancel does.
 */
#include "editor/savetotracks.h"

#include "editor/panel.h"
#include "editor/savetotracksdialog.h"
#include "platform/caselookup.h"
#include "platform/filepath.h"
#include "platform/gui/messagebox.h"
#include "tracks/tracklist.h"

#include <QDir>
#include <QFileInfo>

namespace editor {
namespace {

// The folders and the display names grow together, one entry each for a track written. A track the
// user skips enters none of the lists, so it counts neither as saved nor as failed.
struct Saves
{
    QStringList written;  // the folders of the tracks written to
    QStringList names;    // their display names
    QStringList failures; // a line for each track that could not be written
    bool cancelled = false;
};

// How a file that is there already is treated: asked about, or replaced with every other.
enum class Replace
{
    Ask,
    All
};

// Whether to write over `existing`: 1 yes, 0 skip it, -1 stop.
int replaceAnswer(QWidget* window, const QString& existing, const QString& track,
                  const QString& what, Replace& replace)
{
    // The caller's `replace` is changed through the reference below, so after one Replace All the
    // remaining tracks of this run are written without a question.
    if (replace == Replace::All)
        return 1;
    const int chosen = platform::chooseVerb(
        window, QStringLiteral("Replace Setting File?"),
        {QStringLiteral("\"%1\" already exists in the folder of %2.")
             .arg(QFileInfo(existing).fileName(), track),
         QStringLiteral("Replace it with %1?").arg(what)},
        {QStringLiteral("Replace"), QStringLiteral("Skip"), QStringLiteral("Replace All")});
    if (chosen == 2)
        replace = Replace::All;
    // The choice is the button's position: Replace (0) and Replace All (2) give 1, Skip (1) gives
    // 0, and a negative choice gives -1.
    return chosen < 0 ? -1 : chosen == 1 ? 0 : 1;
}

Saves write(QWidget* window, const TrackCopy& copy, const tracks::TrackList& tracks,
            const QList<int>& chosen, const QString& name)
{
    Saves saves;
    Replace replace = Replace::Ask;
    // Each `t` indexes the names and the folders alike, so the two lists of `tracks` must stay in
    // step.
    for (int t : chosen) {
        const QString& track = tracks.names[t];
        const QString folder = tracks::trackFolder(copy.gameFolder, tracks.folders[t]);
        // When an entry is found, the write goes to its own path. On a case-sensitive file system
        // a path built from `name` could instead add a second file that differs only in letter
        // case.
        QString target = platform::findEntry(folder, name);
        if (!target.isEmpty()) {
            const int answer = replaceAnswer(window, target, track, copy.what, replace);
            if (answer < 0) {
                saves.cancelled = true;
                // Tracks written before this one stay written; nothing is rolled back.
                break;
            }
            if (answer == 0)
                continue;
        } else {
            target = QDir(folder).filePath(name);
        }
        // An empty folder must not reach the callback: QDir takes an empty path as the current
        // directory, so the file would land there. It becomes a failure of this track instead.
        const platform::Status written =
            folder.isEmpty() ? platform::Status::failure(QStringLiteral("its folder is gone."))
                             : copy.writeTo(target);
        if (written.ok()) {
            saves.written << tracks.folders[t];
            saves.names << track;
        } else {
            saves.failures << platform::sentence(
                QStringLiteral("%1: \"%2\" could not be written: %3")
                    .arg(track, QFileInfo(target).fileName(), written.error()));
        }
    }
    return saves;
}

void report(QWidget* window, const Saves& saves)
{
    // A run with no failure and no cancel ends silently, even when some tracks were skipped.
    if (!saves.cancelled && saves.failures.isEmpty())
        return;
    QStringList lines = saves.failures;
    // This line follows the failures, so the user also learns which tracks did get the file before
    // the trouble or the cancel.
    lines << (saves.names.isEmpty()
                  ? QStringLiteral("Nothing was saved.")
                  : QStringLiteral("Saved to: %1.").arg(saves.names.join(QStringLiteral(", "))));
    if (!saves.failures.isEmpty())
        lines << QStringLiteral("Save to those tracks again once their folders can be written.");
    platform::message(window,
                      saves.cancelled ? QStringLiteral("Save to Tracks Cancelled")
                                      : QStringLiteral("Not Saved to Every Track"),
                      lines);
}

} // namespace

int saveToTracks(QWidget* window, const std::array<Panel*, 2>& panels, int from)
{
    // `from` counts from 1 and the array from 0, so it must be 1 or 2.
    Panel& source = *panels[from - 1];
    if (source.refuseWithoutSetup())
        return 0;
    // The callback holds the panel by reference and not a copy of its setup. That is enough
    // because copyToTracks calls it before returning; do not keep the TrackCopy for later use.
    return copyToTracks(window, panels,
                        {QStringLiteral("Save %1 to Tracks").arg(from),
                         QStringLiteral("the setup of panel %1").arg(from), source.gameFolder(),
                         QFileInfo(source.document().currentFile()).fileName(),
                         [&source](const QString& target) { return source.writeCopy(target); }});
}

int copyToTracks(QWidget* window, const std::array<Panel*, 2>& panels, const TrackCopy& copy)
{
    // The catalogue comes from the first panel whichever panel is saved, while the folder searched
    // is the copy's own.
    const tracks::TrackList tracks =
        tracks::existingTracks(panels[0]->document().game().catalogue, copy.gameFolder);
    if (tracks.count() == 0) {
        platform::message(window, QStringLiteral("No Track Folders"),
                          {QStringLiteral("The game folder %1 holds no track folder to save into.")
                               .arg(platform::shownPath(copy.gameFolder)),
                           QStringLiteral("Choose the game's folder with Game Folders in the "
                                          "editor's File menu.")});
        return 0;
    }
    SaveToTracksDialog dialog(window, copy.title, copy.what, tracks.names, copy.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const Saves saves = write(window, copy, tracks, dialog.checkedTracks(), dialog.fileName());
    // The panels are refreshed after a cancel too, since earlier tracks may have been written by
    // then, and before the message, so that they are up to date behind it.
    for (Panel* panel : panels) {
        if (!saves.written.isEmpty())
            panel->refreshTracks(); // a folder may have got its first file
        if (saves.written.contains(panel->shownTrackFolder()))
            panel->refreshFiles();
    }
    report(window, saves);
    // Skipped and failed tracks are not counted, so 0 can also mean that the user cancelled or
    // that there was no track to offer.
    return int(saves.written.size());
}

} // namespace editor
