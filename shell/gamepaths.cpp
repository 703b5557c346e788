#include "shell/gamepaths.h"

#include "platform/caselookup.h"
#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

namespace {

// The folder as the file system resolves it, or cleaned up when it does not exist.
QString resolved(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

bool isSystemFolder(const QString& folder, const QString& systemFolder)
{
    if (folder.isEmpty())
        return false;
    const QString path = resolved(folder);
    const QString system = resolved(systemFolder);
    return path == system || path.startsWith(system + u'/');
}

QString iniPath(const Program& program, const QString& programFolder, const QString& systemFolder)
{
    const QString beside = QDir(programFolder).filePath(program.iniFileName());
    if (!isSystemFolder(programFolder, systemFolder) &&
        (QFileInfo::exists(beside) || QFileInfo(programFolder).isWritable()))
        return beside;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("pado/") + program.iniFileName());
}

GameFolders readPathFromIni(const Program& program, const QString& programFolder,
                            const QString& systemFolder)
{
    GameFolders result;
    result.iniPath = iniPath(program, programFolder, systemFolder);
    const QString section = QString::fromLatin1(IniSection);

    bool readable = true;
    const QFileInfo info(result.iniPath);
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        for (const GameInfo* game : program.games) {
            const auto written =
                platform::writeProfileString(result.iniPath, section, QLatin1String(game->iniKey),
                                             QLatin1String(game->defaultFolder));
            if (!written.ok() && result.problem.isEmpty())
                result.problem =
                    QStringLiteral("%1 could not be created: %2")
                        .arg(QDir::toNativeSeparators(result.iniPath), written.error());
        }
        result.created = result.problem.isEmpty();
    } else {
        QFile probe(result.iniPath);
        if (info.isDir() || !probe.open(QIODevice::ReadOnly)) {
            readable = false;
            result.problem =
                QStringLiteral("%1 could not be read: %2")
                    .arg(QDir::toNativeSeparators(result.iniPath),
                         info.isDir() ? QStringLiteral("it is a folder") : probe.errorString());
        }
    }
    if (!readable && !program.defaultsWhenUnreadable)
        return result;
    for (const GameInfo* game : program.games)
        result.folders[QLatin1String(game->key)] = expandHome(
            platform::readProfileString(result.iniPath, section, QLatin1String(game->iniKey),
                                        QLatin1String(game->defaultFolder)));
    return result;
}

QString expandHome(const QString& folder)
{
    if (folder.startsWith(QLatin1String("~/")))
        return QDir::homePath() + folder.mid(1);
    return folder;
}

FolderState checkGameFolder(const GameInfo& game, const QString& written)
{
    const QString folder = expandHome(written.trimmed());
    const QString shown = QDir::toNativeSeparators(folder);
    const QString exe = QLatin1String(game.exeName);
    if (folder.isEmpty())
        return {false, QStringLiteral("No folder is given")};
    const QFileInfo info(folder);
    if (!info.exists())
        return {false, QStringLiteral("%1 does not exist").arg(shown)};
    if (!info.isDir())
        return {false, QStringLiteral("%1 is not a folder").arg(shown)};
    if (!searchExe(folder, exe))
        return {false, QStringLiteral("%1 is not in %2").arg(exe, shown)};
    const int tracks = game.tracksWithSetups(folder);
    return {true, QStringLiteral("%1 found; %2 with setups")
                      .arg(exe, tracks == 1 ? QStringLiteral("1 track")
                                            : QStringLiteral("%1 tracks").arg(tracks))};
}

bool searchExe(const QString& gameFolder, const QString& exeName)
{
    return platform::isVisibleFile(platform::findEntry(gameFolder, exeName));
}

} // namespace shell
