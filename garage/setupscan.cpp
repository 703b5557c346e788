#include "garage/setupscan.h"

#include "platform/caselookup.h"
#include "platform/filehead.h"
#include "platform/filelist.h"
#include "platform/filename.h"
#include "platform/filepath.h"
#include "tracks/tracklist.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <sys/stat.h>

namespace garage {
namespace {

// When the file was last written, in milliseconds since the epoch; 0 when that cannot be told.
qint64 modifiedTime(const QString& path)
{
    struct stat info;
    if (::stat(platform::fileNameBytes(path).constData(), &info) != 0)
        return 0;
    return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

} // namespace

QString tracksFolder(const QString& gameFolder)
{
    return platform::resolvePath(gameFolder, {QStringLiteral("tracks")});
}

std::vector<TrackFolder> trackFolders(std::span<const tracks::TrackEntry> catalogue,
                                      const QString& gameFolder)
{
    std::vector<TrackFolder> folders;
    const QString base = tracksFolder(gameFolder);
    if (base.isEmpty())
        return folders;
    // The folder the editors use for each catalogue track: an exact name wins over another case.
    const QHash<QString, QString> present = tracks::catalogueFolders(catalogue, base);
    QHash<QString, int> inCatalogue;
    for (int i = 0; i < int(catalogue.size()); ++i) {
        const auto found = present.constFind(QString::fromLatin1(catalogue[i].folder));
        if (found != present.cend())
            inCatalogue.insert(platform::cleanPath(*found), i);
    }
    // By bytes: Qt loses a name that is not UTF-8 ("ADD\xe9ON" of a DOS install).
    (void)platform::forEachFolder(base, [&](QByteArrayView name) {
        if (!name.startsWith('.')) {
            const QString path =
                platform::cleanPath(base + u'/' + platform::fileNameFromBytes(name));
            folders.push_back({path, inCatalogue.value(path, -1)});
        }
        return true;
    });
    std::sort(folders.begin(), folders.end(),
              [](const TrackFolder& a, const TrackFolder& b) { return a.path < b.path; });
    return folders;
}

QStringList setupNames(const QString& folder)
{
    platform::FileList files;
    if (!files.setFolder(folder).ok())
        return {};
    return files.names();
}

SetupFile readSetup(const QString& folder, const QString& name)
{
    SetupFile setup;
    setup.name = name;
    const QString path = folder + u'/' + name;
    setup.modified = modifiedTime(path);
    // A pipe or a device is refused unopened: a pipe would wait for a writer.
    const platform::FileHead head = platform::readHead(path, setup::SettingRecord::Size);
    setup.size = head.size;
    if (!head.ok()) {
        setup.problem = head.error();
        return setup;
    }
    std::copy(head.bytes.cbegin(), head.bytes.cend(), setup.bytes.begin());
    return setup;
}

} // namespace garage
