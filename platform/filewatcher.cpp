/*
 * Keeps a QFileSystemWatcher on a thread of its own and replaces what it watches at each call.
 * Calls made from one thread are queued and carried out in their order, each reporting back
 * through the owner's signals.
 */
#include "platform/filewatcher.h"

#include <QFileSystemWatcher>

namespace platform {

// The part of a FileWatcher on its thread.
class FileWatcher::Side : public QObject
{
public:
    explicit Side(FileWatcher* owner) : m_owner(owner) {}

    void watch(const QStringList& files, QStringList folders)
    {
        // Made here, not in the constructor, which runs on the owner's thread: a child must live
        // on its parent's thread.
        if (!m_watcher) {
            m_watcher = new QFileSystemWatcher(this);
            // Queued to the owner's thread.
            connect(m_watcher, &QFileSystemWatcher::fileChanged, m_owner, &FileWatcher::changed);
            connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_owner,
                    &FileWatcher::changed);
        }
        QStringList gone = m_watcher->files();
        // With A and B watched and B and C asked for, A goes to `gone`, B leaves `folders` and
        // stays watched, and only C is added.
        for (const QString& folder : m_watcher->directories()) {
            if (!folders.removeOne(folder))
                gone << folder;
        }
        if (!gone.isEmpty())
            m_watcher->removePaths(gone);
        if (const QStringList added = files + folders; !added.isEmpty())
            m_watcher->addPaths(added);
        Q_EMIT m_owner->watching();
    }

private:
    FileWatcher* m_owner;
    QFileSystemWatcher* m_watcher = nullptr;
};

FileWatcher::FileWatcher(QObject* parent) : QObject(parent), m_side(new Side(this))
{
    m_side->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_side, &QObject::deleteLater);
    m_thread.start();
}

FileWatcher::~FileWatcher()
{
    m_thread.quit();
    // A watch() still running uses this object through m_owner, so it must end first.
    m_thread.wait();
}

void FileWatcher::watch(const QStringList& files, const QStringList& folders)
{
    Side* side = m_side;
    QMetaObject::invokeMethod(
        side, [side, files, folders] { side->watch(files, folders); }, Qt::QueuedConnection);
}

} // namespace platform
