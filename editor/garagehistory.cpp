// The garage and the history of setups: each setup's newest note, edited in place, and the
// setups whose file is gone while their history keeps them.
#include "editor/garagewindow.h"
#include "editor/historykeeping.h"
#include "garage/garagefilter.h"
#include "garage/garagemodel.h"
#include "garage/setupscan.h"
#include "garage/trackscanner.h"
#include "history/keeper.h"
#include "platform/filehead.h"
#include "platform/gui/messagebox.h"
#include "platform/savefile.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTableView>

namespace editor {
namespace {

using garage::GarageModel;

// The history names a file by its path with the folder's links resolved: the model's tracks by
// the names of their folders there.
QHash<QString, int> modelTracks(const GarageModel& model)
{
    // If two tracks resolve to the same folder, the later index replaces the earlier.
    QHash<QString, int> tracks;
    for (int t = 0; t < model.trackCount(); ++t) {
        const QString& path = model.track(t).path;
        const QString resolved = QFileInfo(path).canonicalFilePath();
        // canonicalFilePath gives an empty string for a path that does not exist, so such a track
        // keeps its own path as its key instead of sharing the empty one with others.
        tracks.insert(resolved.isEmpty() ? path : resolved, t);
    }
    return tracks;
}

// The track folder, as the model has it, of a folder the history names.
garage::TrackFolder trackOf(const GarageModel& model, const QHash<QString, int>& tracks,
                            const QString& folder)
{
    // Zero is a valid track index, so -1 marks a folder the model does not have; its files then go
    // under the history's own path.
    const int track = tracks.value(folder, -1);
    return track < 0 ? garage::TrackFolder{folder, -1} : model.track(track);
}

// Splits at the last slash, which goes to neither half: "/g/tracks/spa/race.stg" gives
// "/g/tracks/spa" and "race.stg". The path must hold a slash.
std::pair<QString, QString> folderAndName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return {path.left(slash), path.mid(slash + 1)};
}

// Describes a file from its recorded bytes alone. The size is that of the whole revision, but only
// as many bytes are copied as the fixed array holds, so a long file cannot run past its end.
garage::SetupFile fileOf(const QString& name, const QByteArray& bytes, const QDateTime& seen)
{
    garage::SetupFile file;
    file.name = name;
    file.size = bytes.size();
    file.modified = seen.toMSecsSinceEpoch();
    std::copy_n(bytes.cbegin(), std::min<qsizetype>(bytes.size(), file.bytes.size()),
                file.bytes.begin());
    return file;
}

} // namespace

void GarageWindow::followHistory()
{
    // A start while the timer is still waiting begins the wait again, so several changes close
    // together cost one refreshGone.
    m_goneLook.setSingleShot(true);
    connect(&m_goneLook, &QTimer::timeout, this, &GarageWindow::refreshGone);
    connect(m_deleted, &QCheckBox::toggled, this, &GarageWindow::refreshGone);
    // Once the folders are read, the notes and the gone setups of their files.
    connect(m_scanner, &garage::TrackScanner::busyChanged, this, [this](bool busy) {
        if (busy)
            return;
        refreshNotes();
        m_goneLook.start();
    });
    history::Keeper* keeper = historyKeeper();
    if (!keeper)
        return;
    showHistoryProblems(this);
    connect(keeper, &history::Keeper::noted, this, [this](const QString&) { refreshNotes(); });
    connect(keeper, &history::Keeper::changed, this, [this] {
        if (m_deleted->isChecked())
            m_goneLook.start();
    });
}

void GarageWindow::refreshNotes()
{
    history::Keeper* keeper = historyKeeper();
    const QString folder = garage::tracksFolder(m_scanner->gameFolder());
    if (!keeper || folder.isEmpty())
        return;
    const auto found = keeper->store().newestNotes(folder);
    keeper->note(found);
    const QHash<QString, int> tracks = modelTracks(*m_model);
    // Keyed by the track's path as the model writes it, then by file name. trackOf turns the
    // history's resolved folder back, or the notes of a folder reached through a link would miss
    // their track.
    QHash<QString, QHash<QString, QString>> notes;
    for (auto n = found.value.cbegin(); n != found.value.cend(); ++n) {
        const auto [in, name] = folderAndName(n.key());
        notes[trackOf(*m_model, tracks, in).path].insert(name, n.value());
    }
    m_model->setNotes(notes);
}

void GarageWindow::refreshGone()
{
    history::Keeper* keeper = historyKeeper();
    const QString folder = garage::tracksFolder(m_scanner->gameFolder());
    std::vector<garage::GoneSetup> shown;
    // With the box unticked, or without a keeper or folder, the list stays empty and setGoneSetups
    // below takes away the rows shown before.
    if (keeper && !folder.isEmpty() && m_deleted->isChecked()) {
        const auto gone = keeper->store().goneFiles(folder);
        keeper->note(gone);
        const QHash<QString, int> tracks = modelTracks(*m_model);
        for (const history::GoneFile& g : gone.value) {
            const auto [in, name] = folderAndName(g.path);
            shown.push_back({trackOf(*m_model, tracks, in),
                             fileOf(name, keeper->store().read(g.newest).value, g.lastSeen), g.note,
                             g.newest});
        }
    }
    m_model->setGoneSetups(std::move(shown));
    updateCount();
}

bool GarageWindow::currentIsGone() const
{
    return m_table->currentIndex().data(GarageModel::GoneRole).toBool();
}

void GarageWindow::editNote()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    // The field opens on the note's cell whichever column was current, so the delegate's callback
    // sees NoteColumn and stores a note instead of renaming the file.
    const QModelIndex note = current.siblingAtColumn(garage::NoteColumn);
    m_table->setCurrentIndex(note);
    m_table->edit(note);
}

// The note goes on the newest revision, the file kept as it is first when it has none.
void GarageWindow::setNoteOf(const QModelIndex& index, const QString& note)
{
    history::Keeper* keeper = historyKeeper();
    // An unchanged text ends here, so opening the field and leaving it writes nothing to the
    // history.
    if (!keeper || note == index.data().toString())
        return;
    const QString path = index.data(GarageModel::PathRole).toString();
    // A gone setup's row carries its revision; 0 means the file is there, and the keeper is asked
    // for the newest one.
    const qint64 gone = index.data(GarageModel::RevisionRole).toLongLong();
    const auto newest = gone != 0 ? history::Result<qint64>(platform::Status::success(), gone)
                                  : keeper->newestRevision(path);
    const platform::Status set = newest.ok() ? keeper->setNote(path, newest.value, note.trimmed())
                                             : platform::Status(newest);
    if (!set.ok()) {
        platform::message(this, QStringLiteral("Edit Note"),
                          {platform::sentence(
                              QStringLiteral("The note of \"%1\" could not be "
                                             "kept: %2")
                                  .arg(index.siblingAtColumn(garage::FileColumn).data().toString(),
                                       set.error()))});
        return;
    }
    // The index comes from the filter while setNote takes the model's own row, so it is mapped
    // first: row 0 of the sorted table may be row 57 of the model.
    if (gone != 0)
        m_model->setNote(m_filter->mapToSource(index).row(), note.trimmed());
}

bool GarageWindow::writeBack(const QString& path, qint64 revision)
{
    history::Keeper* keeper = historyKeeper();
    const auto bytes = keeper->store().read(revision);
    // One status runs through reading, making the folder and writing: the first failure skips the
    // steps after it and supplies the text of the message.
    platform::Status written = bytes;
    if (written.ok() && !QDir().mkpath(QFileInfo(path).absolutePath()))
        written = platform::Status::failure(QStringLiteral("its folder cannot be made"));
    if (written.ok()) {
        // Its history goes on where it stopped, with the bytes it held.
        keeper->note(keeper->store().revive(revision));
        written = platform::writeHead(
            path, setup::SettingRecord::Size, [&bytes](const platform::FileHead& now) {
                // Where no file is there, the whole revision is written. A file that is there gets
                // exactly the record's Size bytes, cut when the revision is longer and filled with
                // zeros when it is shorter.
                return now.kind == platform::FileHead::Kind::Missing
                           ? bytes.value
                           : bytes.value.left(setup::SettingRecord::Size)
                                 .leftJustified(setup::SettingRecord::Size, '\0');
            });
    }
    if (!written.ok())
        platform::message(
            this, QStringLiteral("Restore Deleted Setup"),
            {platform::sentence(QStringLiteral("\"%1\" could not be written: %2")
                                    .arg(QDir::toNativeSeparators(path), written.error()))});
    return written.ok();
}

} // namespace editor
