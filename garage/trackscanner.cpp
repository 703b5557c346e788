#include "garage/trackscanner.h"

#include "garage/garagemodel.h"
#include "platform/filename.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace garage {

using Item = TrackScanner::Item;

// What a worker is asked to read, and whether it should stop.
struct TrackScanner::Job
{
    std::uint64_t id;
    QString gameFolder;
    std::span<const tracks::TrackEntry> catalogue;
    QStringList folders;
    bool discover;
    std::atomic<bool> cancelled{false};
};

namespace {

constexpr int PartSize = 200; // files a part
constexpr int DrainMs = 12;   // of model work before the window's other events have their turn
constexpr int SettleMs = 150; // after a change on disk, before reading again
// A folder changed this recently may have changed again within the same tick of the file
// system's clock, which leaves its time as it was.
constexpr qint64 RecentMs = 2000;

std::optional<struct stat> statOf(const QString& path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(platform::fileNameBytes(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

// When `folder` last changed, in nanoseconds since the epoch; 0 when that cannot be told.
std::int64_t changeTime(const QString& folder)
{
    const auto info = statOf(folder);
    return info ? std::int64_t(info->st_mtim.tv_sec) * 1000000000 + info->st_mtim.tv_nsec : 0;
}

// The folders a job reads: with `discover` every track folder, and the folders asked for; those
// asked for that are no track folder now go to `gone`.
std::vector<TrackFolder> targets(const std::vector<TrackFolder>& listed, const QStringList& asked,
                                 bool discover, QStringList& gone)
{
    std::vector<TrackFolder> out = discover ? listed : std::vector<TrackFolder>{};
    for (const QString& folder : asked) {
        auto has = [&folder](const TrackFolder& t) { return t.path == folder; };
        if (std::any_of(out.begin(), out.end(), has))
            continue;
        const auto found = std::find_if(listed.begin(), listed.end(), has);
        if (found != listed.end())
            out.push_back(*found);
        else
            gone.append(folder);
    }
    return out;
}

// Runs on the worker thread: lists the folders, says how many files there are, then reads them
// a part at a time.
void work(const std::atomic<bool>& cancelled, const QString& gameFolder,
          std::span<const tracks::TrackEntry> catalogue, const QStringList& asked, bool discover,
          const std::function<void(Item)>& post)
{
    Item done{Item::Kind::Done};
    done.listed = trackFolders(catalogue, gameFolder);
    QStringList gone;
    const std::vector<TrackFolder> folders = targets(done.listed, asked, discover, gone);
    for (const QString& folder : gone)
        post({Item::Kind::Gone, 0, TrackFolder{folder, -1}});
    std::vector<QStringList> names;
    std::vector<std::int64_t> changed; // before the listing, so a change during it shows too
    int total = 0;
    for (const TrackFolder& folder : folders) {
        changed.push_back(changeTime(folder.path));
        names.push_back(setupNames(folder.path));
        total += int(names.back().size());
    }
    post({Item::Kind::Total, total});
    for (std::size_t f = 0; f < folders.size(); ++f) {
        Item part{Item::Kind::Part, 0, folders[f]};
        for (int i = 0; i < int(names[f].size()) && !cancelled; ++i) {
            part.files.push_back(readSetup(folders[f].path, names[f][i]));
            if (int(part.files.size()) == PartSize && i + 1 < int(names[f].size())) {
                post(std::move(part));
                part = Item{Item::Kind::Part, 0, folders[f]};
            }
        }
        if (cancelled)
            return;
        part.last = true;
        part.changedAt = changed[f];
        post(std::move(part));
    }
    if (!discover)
        done.listed.clear();
    post(std::move(done));
}

// The paths of `paths` that `set` lacks.
template <class Paths> QStringList lackedBy(const Paths& paths, const QSet<QString>& set)
{
    QStringList lacked;
    for (const QString& path : paths) {
        if (!set.contains(path))
            lacked.append(path);
    }
    return lacked;
}

} // namespace

TrackScanner::TrackScanner(GarageModel& model, QObject* parent)
    : QObject(parent), m_model(model), m_catalogue(model.game().catalogue)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &TrackScanner::runNext);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& path) { changed(path, true); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) { changed(path, false); });
}

TrackScanner::~TrackScanner()
{
    // The workers post to this object until they end.
    if (m_job)
        m_job->cancelled = true;
    for (const auto& thread : m_threads)
        thread->wait();
}

void TrackScanner::start(const QString& gameFolder)
{
    stop();
    m_gameFolder = gameFolder;
    m_dueTracksFolder = true;
    rescan({}, true);
}

void TrackScanner::stop()
{
    const bool wasBusy = isBusy();
    if (m_job) {
        m_job->cancelled = true;
        m_job.reset();
    }
    m_inbox.clear();
    m_model.abandonPass();
    m_settle.stop();
    m_dueFolders.clear();
    m_dueDiscover = false;
    unwatchAll();
    m_gameFolder.clear();
    m_tracksFolder.clear();
    m_tracksId.reset();
    m_dueTracksFolder = false;
    if (wasBusy)
        Q_EMIT busyChanged(false);
}

void TrackScanner::rescan(const QStringList& folders, bool discover)
{
    for (const QString& folder : folders)
        m_dueFolders.insert(QDir::cleanPath(folder));
    m_dueDiscover = m_dueDiscover || discover;
    runNext();
}

void TrackScanner::rescanUnwatched()
{
    if (!isWatching() || m_unwatched.isEmpty())
        return;
    QStringList folders(m_unwatched.cbegin(), m_unwatched.cend());
    const bool discover = folders.removeAll(QString()) > 0;
    m_dueTracksFolder = m_dueTracksFolder || discover;
    rescan(folders, discover);
}

void TrackScanner::changed(const QString& path, bool isFolder)
{
    if (!isWatching())
        return;
    if (path == m_gameFolder) {
        m_dueTracksFolder = true;
    } else if (path == m_tracksFolder) {
        m_dueTracksFolder = true; // removed, it is no longer watched
        m_dueDiscover = true;
    } else {
        m_dueFolders.insert(isFolder ? path : QFileInfo(path).absolutePath());
    }
    if (!m_settle.isActive())
        m_settle.start();
}

void TrackScanner::runNext()
{
    if (m_job || !isWatching())
        return;
    // Watched before the worker lists it, so nothing made meanwhile goes unseen.
    if (std::exchange(m_dueTracksFolder, false) && followTracksFolder())
        m_dueDiscover = true;
    if (m_dueFolders.isEmpty() && !m_dueDiscover)
        return;
    // A stopped job's worker ends at its next file; the ended ones go.
    std::erase_if(m_threads, [](const auto& thread) { return thread->isFinished(); });
    m_job = std::make_shared<Job>();
    m_job->id = ++m_jobCount;
    m_job->gameFolder = m_gameFolder;
    m_job->catalogue = m_catalogue;
    m_job->folders = QStringList(m_dueFolders.cbegin(), m_dueFolders.cend());
    m_job->discover = m_dueDiscover;
    m_dueFolders.clear();
    m_dueDiscover = false;
    m_done = 0;
    m_total = 0;
    const std::shared_ptr<Job> job = m_job;
    auto post = [this, id = job->id](Item item) {
        auto held = std::make_shared<Item>(std::move(item));
        QMetaObject::invokeMethod(
            this, [this, id, held] { receive(id, std::move(*held)); }, Qt::QueuedConnection);
    };
    m_threads.emplace_back(QThread::create([job, post] {
        work(job->cancelled, job->gameFolder, job->catalogue, job->folders, job->discover, post);
    }));
    m_threads.back()->start();
    Q_EMIT busyChanged(true);
}

void TrackScanner::receive(std::uint64_t job, Item item)
{
    if (!m_job || job != m_job->id)
        return; // from a job that was stopped
    m_inbox.push_back(std::move(item));
    if (!m_draining) {
        m_draining = true;
        QTimer::singleShot(0, this, &TrackScanner::drain);
    }
}

void TrackScanner::drain()
{
    QElapsedTimer clock;
    clock.start();
    while (!m_inbox.empty() && clock.elapsed() < DrainMs) {
        Item item = std::move(m_inbox.front());
        m_inbox.pop_front();
        apply(item);
    }
    if (m_inbox.empty())
        m_draining = false;
    else
        QTimer::singleShot(0, this, &TrackScanner::drain);
}

void TrackScanner::apply(Item& item)
{
    switch (item.kind) {
    case Item::Kind::Total:
        m_total = item.count;
        m_model.reserve(m_model.rowCount() + item.count);
        Q_EMIT progress(m_done, m_total);
        break;
    case Item::Kind::Gone:
        m_model.removeFolder(item.folder.path);
        watchFolder(item.folder.path);
        break;
    case Item::Kind::Part: {
        const int count = int(item.files.size());
        m_model.addFiles(item.folder, std::move(item.files), item.last);
        m_done += count;
        if (item.last)
            watchRead(item);
        Q_EMIT progress(m_done, m_total);
        break;
    }
    case Item::Kind::Done:
        finishJob(item);
        break;
    }
}

void TrackScanner::finishJob(const Item& done)
{
    if (m_job->discover) {
        QSet<QString> listed;
        for (const TrackFolder& t : done.listed)
            listed.insert(t.path);
        for (int t = 0; t < m_model.trackCount(); ++t) {
            const QString path = m_model.track(t).path;
            if (!listed.contains(path) && m_model.removeFolder(path))
                watchFolder(path);
        }
    }
    m_job.reset();
    runNext();
    if (!m_job)
        Q_EMIT busyChanged(false);
}

std::optional<TrackScanner::FolderId> TrackScanner::folderId(const QString& path)
{
    const auto info = statOf(path);
    if (!info || !S_ISDIR(info->st_mode))
        return std::nullopt;
    return FolderId{std::uint64_t(info->st_dev), std::uint64_t(info->st_ino)};
}

// A folder is watched once it is read: what changed in it between the listing and the watch is
// read again.
void TrackScanner::watchRead(const Item& last)
{
    const QString& folder = last.folder.path;
    const bool watchedBefore = m_watchedFiles.contains(folder);
    watchFolder(folder);
    if (watchedBefore)
        return;
    const std::int64_t now = changeTime(folder);
    if (now != last.changedAt || QDateTime::currentMSecsSinceEpoch() - now / 1000000 < RecentMs)
        changed(folder, true);
}

// Watches the game folder, where a tracks folder renamed, removed or made shows (the platform
// tells nothing of a watched folder renamed), and the tracks folder; true when that is another
// folder than the one watched before.
bool TrackScanner::followTracksFolder()
{
    const QString tracks = tracksFolder(m_gameFolder);
    const std::optional<FolderId> id = folderId(tracks);
    const bool other = tracks != m_tracksFolder || id != m_tracksId;
    if (other && m_watcher.directories().contains(m_tracksFolder))
        m_watcher.removePath(m_tracksFolder); // it may watch the old folder under a new name
    m_tracksFolder = tracks;
    m_tracksId = id;
    const QStringList watched = m_watcher.directories();
    bool all = watched.contains(m_gameFolder) || m_watcher.addPath(m_gameFolder);
    if (!tracks.isEmpty())
        all = (watched.contains(tracks) || m_watcher.addPath(tracks)) && all;
    if (all)
        m_unwatched.remove(QString());
    else
        m_unwatched.insert(QString()); // the top: look again when asked
    return other;
}

void TrackScanner::watchFolder(const QString& folder)
{
    const bool exists = QFileInfo(folder).isDir();
    QSet<QString> wanted;
    if (exists) {
        const QStringList files = m_model.filesOf(folder);
        wanted = QSet<QString>(files.cbegin(), files.cend());
    }
    const QStringList before = m_watchedFiles.value(folder);
    const QSet<QString> had(before.cbegin(), before.cend());
    const QStringList gone = lackedBy(before, wanted);
    const QStringList added = lackedBy(wanted, had);
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    QSet<QString> watched = had - QSet<QString>(gone.cbegin(), gone.cend());
    bool all = exists && (m_watcher.directories().contains(folder) || m_watcher.addPath(folder));
    if (m_watchedFileCount - int(gone.size()) + int(added.size()) <= m_fileWatchLimit) {
        const QStringList failed = added.isEmpty() ? QStringList() : m_watcher.addPaths(added);
        for (const QString& f : added) {
            if (!failed.contains(f))
                watched.insert(f);
        }
        all = all && failed.isEmpty();
    } else {
        all = false;
    }
    m_watchedFileCount += int(watched.size()) - int(before.size());
    if (!exists) {
        m_watcher.removePath(folder);
        m_watchedFiles.remove(folder);
        m_unwatched.remove(folder);
        return;
    }
    m_watchedFiles.insert(folder, QStringList(watched.cbegin(), watched.cend()));
    if (all)
        m_unwatched.remove(folder);
    else
        m_unwatched.insert(folder);
}

void TrackScanner::unwatchAll()
{
    const QStringList all = m_watcher.files() + m_watcher.directories();
    if (!all.isEmpty())
        m_watcher.removePaths(all);
    m_watchedFiles.clear();
    m_watchedFileCount = 0;
    m_unwatched.clear();
}

} // namespace garage
