#pragma once

#include "garage/setupscan.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QThread;

namespace garage {

class GarageModel;

// Scans a game's track folders into a garage model and watches them, so the model stays as the
// disk is. A worker thread reads the folders; what it read reaches the model a part at a time
// between the window's other events; a folder that changes is read again.
class TrackScanner : public QObject
{
    Q_OBJECT

public:
    explicit TrackScanner(GarageModel& model, QObject* parent = nullptr);
    ~TrackScanner() override;

    // Reads every track folder of `gameFolder` (rows of folders no longer there go) and watches
    // them, the game folder and its tracks folder.
    void start(const QString& gameFolder);
    // Stops reading and watching; the rows read so far stay.
    void stop();
    // Reads `folders` again; a folder that is gone loses its rows. With `discover`, also looks for
    // track folders that have come or gone.
    void rescan(const QStringList& folders, bool discover = false);
    // Reads again what is not watched: folders the platform would not watch, and files beyond
    // the watch limit.
    void rescanUnwatched();

    [[nodiscard]] const QString& gameFolder() const { return m_gameFolder; }
    [[nodiscard]] bool isBusy() const { return m_job != nullptr; }
    [[nodiscard]] bool isWatching() const { return !m_gameFolder.isEmpty(); }
    // How many files the watch may hold, beyond which changes to files in place are found on
    // rescanUnwatched() only.
    void setFileWatchLimit(int files) { m_fileWatchLimit = files; }

    // One piece of a worker's result, in the order read.
    struct Item
    {
        enum class Kind
        {
            Total, // files to read: `count`
            Part,  // files of `folder`; `last` ends the folder
            Gone,  // `folder` is no track folder now
            Done,  // the job is over; `listed` holds every track folder when it looked for them
        };
        Kind kind;
        int count = 0;
        TrackFolder folder = {};
        std::vector<SetupFile> files = {};
        bool last = false;
        std::vector<TrackFolder> listed = {};
        // On a folder's last part: when the folder had last changed as it was listed (ns).
        std::int64_t changedAt = 0;
    };

Q_SIGNALS:
    // Files read so far of those to read, while busy.
    void progress(int done, int total);
    // A job started (true) or the last one ended (false).
    void busyChanged(bool busy);

private:
    struct Job;
    // Which folder a path names, whatever its name is now.
    struct FolderId
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        friend bool operator==(const FolderId&, const FolderId&) = default;
    };
    // The folder `path` names now; none when there is none.
    [[nodiscard]] static std::optional<FolderId> folderId(const QString& path);

    void runNext();
    void receive(std::uint64_t job, Item item);
    void drain();
    void apply(Item& item);
    void finishJob(const Item& done);
    void watchRead(const Item& last);
    [[nodiscard]] bool followTracksFolder();
    void watchFolder(const QString& folder);
    void unwatchAll();
    void changed(const QString& path, bool isFolder);

    GarageModel& m_model;
    std::span<const tracks::TrackEntry> m_catalogue;
    QString m_gameFolder;
    QString m_tracksFolder;
    std::optional<FolderId> m_tracksId; // the tracks folder watched, which a new one replaces
    std::shared_ptr<Job> m_job;
    std::vector<std::unique_ptr<QThread>> m_threads; // the current job's worker, and stopped ones
    std::uint64_t m_jobCount = 0;
    std::deque<Item> m_inbox;
    bool m_draining = false;
    int m_done = 0;
    int m_total = 0;

    // Waiting for the next job.
    QSet<QString> m_dueFolders;
    bool m_dueDiscover = false;
    bool m_dueTracksFolder = false; // the game folder changed: its tracks folder may be another
    QTimer m_settle;                // lets a burst of changes on disk end before reading again

    QFileSystemWatcher m_watcher;
    QHash<QString, QStringList> m_watchedFiles; // by folder
    int m_watchedFileCount = 0;
    int m_fileWatchLimit = 4096;
    QSet<QString> m_unwatched; // folders whose changes are not all seen
};

} // namespace garage
