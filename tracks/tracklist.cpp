#include "tracks/tracklist.h"

#include "platform/caselookup.h"
#include "platform/filelist.h"
#include "platform/filename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace tracks {

namespace {

// The catalogue tracks whose folder is below "tracks" and, unless `all`, holds a visible file.
TrackList listTracks(std::span<const TrackEntry> catalogue, const QString& gameFolder, bool all)
{
    TrackList list;
    const QString base = platform::resolvePath(gameFolder, {QStringLiteral("tracks")});
    if (base.isEmpty())
        return list;

    const QHash<QString, QString> present = catalogueFolders(catalogue, base);
    for (const TrackEntry& entry : catalogue) {
        const QString folder = QString::fromLatin1(entry.folder);
        const auto found = present.constFind(folder);
        if (found == present.cend() || !(all || platform::holdsVisibleFile(*found)))
            continue;
        list.names.append(QString::fromLatin1(entry.displayName));
        list.folders.append(folder);
    }
    return list;
}

} // namespace

QHash<QString, QString> catalogueFolders(std::span<const TrackEntry> catalogue,
                                         const QString& tracksFolder)
{
    // One pass over "tracks", keyed by lower-case name, instead of one lookup per catalogue entry;
    // only the catalogue's names are kept, for "tracks" may hold thousands of other folders.
    QSet<QByteArray> wanted;
    for (const TrackEntry& entry : catalogue)
        wanted.insert(QByteArray(entry.folder));
    QHash<QString, QString> present;
    const QDir dir(tracksFolder);
    std::array<char, 256> lower{}; // a name in ASCII made lower case, to look it up as it is
    (void)platform::forEachFolder(tracksFolder, [&](QByteArrayView bytes) {
        const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii && bytes.size() <= qsizetype(lower.size())) {
            std::transform(bytes.begin(), bytes.end(), lower.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; });
            if (!wanted.contains(QByteArray::fromRawData(lower.data(), bytes.size())))
                return true;
        }
        const QString name = QFile::decodeName(bytes.toByteArray());
        const QString key = name.toLower();
        // The exact lower-case name wins over another spelling.
        if (wanted.contains(key.toLatin1()) && (!present.contains(key) || name == key))
            present.insert(key, dir.filePath(name));
        return true;
    });
    return present;
}

TrackList initTracks(std::span<const TrackEntry> catalogue, const QString& gameFolder)
{
    return listTracks(catalogue, gameFolder, false);
}

TrackList existingTracks(std::span<const TrackEntry> catalogue, const QString& gameFolder)
{
    return listTracks(catalogue, gameFolder, true);
}

int trackHolding(std::span<const TrackEntry> catalogue, const QString& gameFolder,
                 const QString& file)
{
    const QFileInfo info(file);
    const QString holder = info.absoluteDir().canonicalPath();
    const QString name = info.absoluteDir().dirName();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // The folder the track list would use, so that of "atlanta" and "ATLANTA" only one counts.
        if (name.compare(QLatin1String(catalogue[i].folder), Qt::CaseInsensitive) != 0)
            continue;
        const QString folder = trackFolder(gameFolder, QLatin1String(catalogue[i].folder));
        if (!folder.isEmpty() && QFileInfo(folder).canonicalFilePath() == holder)
            return int(i);
    }
    return -1;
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
