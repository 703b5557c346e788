#include "tracks/tracklist.h"

#include "platform/caselookup.h"
#include "platform/filelist.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>

namespace tracks {

TrackList initTracks(std::span<const TrackEntry> catalogue, const QString& gameFolder)
{
    TrackList list;
    const QString base = platform::resolvePath(gameFolder, {QStringLiteral("tracks")});
    if (base.isEmpty())
        return list;

    // One pass over "tracks", keyed by lower-case name, instead of one lookup per catalogue entry.
    QHash<QString, QString> present;
    QDirIterator it(base, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QString key = it.fileName().toLower();
        // The exact lower-case name wins over another spelling.
        if (!present.contains(key) || it.fileName() == key)
            present.insert(key, it.filePath());
    }
    for (const TrackEntry& entry : catalogue) {
        const QString folder = QString::fromLatin1(entry.folder);
        const auto found = present.constFind(folder);
        if (found == present.cend() || !platform::holdsVisibleFile(*found))
            continue;
        list.names.append(QString::fromLatin1(entry.displayName));
        list.folders.append(folder);
    }
    return list;
}

int tracksWithSetups(std::span<const TrackEntry> catalogue, const QString& gameFolder)
{
    int count = 0;
    const TrackList listed = initTracks(catalogue, gameFolder);
    for (const QString& folder : listed.folders) {
        platform::FileList files;
        if (files.setFolder(trackFolder(gameFolder, folder)).ok() && files.count() > 0)
            ++count;
    }
    return count;
}

QString trackFolder(const QString& gameFolder, const QString& folderName)
{
    return platform::resolvePath(gameFolder, {QStringLiteral("tracks"), folderName});
}

} // namespace tracks
