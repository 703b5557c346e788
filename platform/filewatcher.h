#pragma once

#include <QObject>
#include <QStringList>
#include <QThread>

namespace platform {

// Tells when watched files, or the folders that hold them, change. The watching is done on a
// thread of its own: watching a folder passes over every name of it that the system holds, tens
// of milliseconds for a folder of 100,000 files, which the window need not wait for.
class FileWatcher : public QObject
{
    Q_OBJECT

public:
    explicit FileWatcher(QObject* parent = nullptr);
    ~FileWatcher() override;

    // Watches `files` and `folders` and nothing else. Each file is watched anew, so that a file
    // replaced by another under its name is then the one watched; a folder watched already stays
    // so.
    void watch(const QStringList& files, const QStringList& folders);

Q_SIGNALS:
    // A watched file or folder changed.
    void changed();
    // What a call of watch() named is watched now: a change made before it may not have been
    // told.
    void watching();

private:
    class Side;
    QThread m_thread;
    Side* m_side; // lives in m_thread, with the system's watcher
};

} // namespace platform
