#include "garage/setupscan.h"

#include "platform/caselookup.h"
#include "platform/filelist.h"
#include "tracks/tracklist.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace garage {
namespace {

// One spelling of a path, to compare with the editors' paths.
QString absolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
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
    QHash<QString, int> inCatalogue;
    for (int i = 0; i < int(catalogue.size()); ++i) {
        const QString path = tracks::trackFolder(gameFolder, QLatin1String(catalogue[i].folder));
        if (!path.isEmpty())
            inCatalogue.insert(absolute(path), i);
    }
    QDirIterator it(base, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = absolute(it.next());
        folders.push_back({path, inCatalogue.value(path, -1)});
    }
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
    const QString path = QDir(folder).filePath(name);
    const QFileInfo info(path);
    setup.size = info.size();
    setup.modified = info.lastModified().toMSecsSinceEpoch();
    // A pipe would wait for a writer: only a regular file is opened.
    if (!info.isFile()) {
        setup.problem = info.exists() ? QStringLiteral("it is not a regular file.")
                                      : QStringLiteral("it is no longer there.");
        return setup;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setup.problem = file.errorString();
        return setup;
    }
    const qint64 read = file.read(reinterpret_cast<char*>(setup.bytes.data()), setup.bytes.size());
    if (read < 0 || file.error() != QFileDevice::NoError) {
        setup.bytes = {};
        setup.problem = file.errorString();
    }
    return setup;
}

} // namespace garage
