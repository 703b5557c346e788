/*
 * Decides which INI file a program uses, reads its game folders from it, and tests whether a
 * folder holds a game's executable. readPathFromIni gets the path from iniPath, creates a missing
 * file and expands each folder; editorGameFolder builds on that result and turns it into lines for
 * the user. No state is kept here between calls: results travel in the returned structs, and a
 * stand-alone editor also hands them to the navigator, if there is one.
 */
#include "shell/gamepaths.h"

#include "platform/caselookup.h"
#include "platform/counted.h"
#include "platform/profile.h"
#include "platform/savefile.h"
#include "platform/status.h"
#include "shell/navigator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>

namespace shell {

namespace {

// The folder as the file system resolves it, or cleaned up when it does not exist.
QString resolved(const QString& folder)
{
    const QFileInfo info(folder);
    // Empty for a path that does not exist; the fallback then only tidies the text, so links in it
    // stay unresolved.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Writes the INI file with the program's default folders, making its folder first.
platform::Status createIni(const Program& program, const QString& path)
{
    // With an error code the call reports failure instead of throwing, and a folder that is
    // already there is no error.
    std::error_code error;
    std::filesystem::create_directories(
        std::filesystem::path(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString()),
        error);
    if (error)
        return platform::Status::failure(QStringLiteral("its folder could not be made: %1")
                                             .arg(QString::fromLocal8Bit(error.message())));
    platform::Profile profile;
    for (const setup::GameInfo* game : program.games)
        (void)profile.setValue(QLatin1String(IniSection), QLatin1String(game->iniKey),
                               QLatin1String(game->defaultFolder));
    return platform::replaceFile(path, profile.toBytes());
}

} // namespace

bool isSystemFolder(const QString& folder, const QString& systemFolder)
{
    if (folder.isEmpty())
        return false;
    const QString path = resolved(folder);
    const QString system = resolved(systemFolder);
    // The added slash keeps out names that merely begin alike: for "/usr", "/usr/bin" matches and
    // "/usrlocal" does not.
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

QString settingsPath(const QString& program)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("pado/%1-settings.ini").arg(program));
}

QSettings programSettings(const QString& program)
{
    // A QSettings can be neither copied nor moved. Returned as a temporary it is built directly in
    // the caller's object; a named local would not compile here.
    return QSettings(settingsPath(program), QSettings::IniFormat);
}

GameFolders readPathFromIni(const Program& program, const QString& programFolder,
                            const QString& systemFolder)
{
    GameFolders result;
    result.iniPath = iniPath(program, programFolder, systemFolder);
    const QString ini = QDir::toNativeSeparators(result.iniPath);
    const platform::ProfileRead read = platform::readProfile(result.iniPath);
    if (read.missing) {
        const platform::Status created = createIni(program, result.iniPath);
        result.created = created.ok();
        if (!created.ok())
            result.problem =
                QStringLiteral("%1 could not be created: %2").arg(ini, created.error());
    } else if (!read.ok()) {
        result.problem = QStringLiteral("%1 could not be read: %2").arg(ini, read.error());
    }
    // A file that was refused unread is taken as a missing one, but left as it is; the program
    // says what an unreadable one gives.
    if (!read.ok() && !read.refused && !program.defaultsWhenUnreadable)
        return result;
    // The file is searched by iniKey but the map is filled by key, which is what folderOf looks
    // up.
    for (const setup::GameInfo* game : program.games)
        result.folders[QLatin1String(game->key)] =
            expandHome(read.profile.value(QLatin1String(IniSection), QLatin1String(game->iniKey),
                                          QLatin1String(game->defaultFolder)));
    return result;
}

QString expandHome(const QString& folder)
{
    // Drops only the tilde and keeps the slash: with the home folder "/home/x", "~/GAME" becomes
    // "/home/x/GAME". A bare "~" or "~name/" is left alone.
    if (folder.startsWith(QLatin1String("~/")))
        return QDir::homePath() + folder.mid(1);
    return folder;
}

FolderState checkGameFolder(const setup::GameInfo& game, const QString& written)
{
    // Trimming has to come first, since expandHome looks for "~/" at the very start and would
    // leave " ~/GAME" unexpanded.
    const QString folder = expandHome(written.trimmed());
    const QString shown = QDir::toNativeSeparators(folder);
    const QString exe = QLatin1String(game.exeName);
    if (folder.isEmpty())
        return {false, QStringLiteral("No folder is given")};
    const QFileInfo info(folder);
    // From here each test relies on the ones before it, and the first that fails decides the line.
    // Tracks are counted only once the executable is found.
    if (!info.exists())
        return {false, QStringLiteral("%1 does not exist").arg(shown)};
    if (!info.isDir())
        return {false, QStringLiteral("%1 is not a folder").arg(shown)};
    if (!searchExe(folder, exe))
        return {false, QStringLiteral("%1 is not in %2").arg(exe, shown)};
    const int tracks = game.tracksWithSetups(folder);
    return {true, QStringLiteral("%1 found; %2 with setups")
                      .arg(exe, platform::counted(tracks, "track", "tracks"))};
}

bool searchExe(const QString& gameFolder, const QString& exeName)
{
    return platform::isVisibleFile(platform::findEntry(gameFolder, exeName));
}

EditorFolder editorGameFolder(const setup::GameInfo& game, const Program* standalone,
                              Navigator* navigator, const QString& programFolder)
{
    // Inside pado no file is read and the executable is not looked for, so exeTitle and exeLines
    // stay empty. Without a navigator the folder is empty too.
    if (!standalone) {
        const QString folder = navigator ? navigator->gameFolder(game.key) : QString();
        return {folder, {QStringLiteral("Please modify the PADO.INI to specify correct path.")}};
    }
    const GameFolders read = readPathFromIni(*standalone, programFolder);
    // Handed over even when reading had a problem; the folder map can then be empty.
    if (navigator)
        navigator->setGameFolders(standalone, read.iniPath, read.folders);
    const QString ini = standalone->iniFileName();
    // Where that file is, and the way to the folder without it.
    const QString where =
        read.problem.isEmpty()
            ? QStringLiteral("It is %1.").arg(QDir::toNativeSeparators(read.iniPath))
            : platform::sentence(read.problem);
    const QString choose = QStringLiteral("Or choose the game's folder in File > Game Folders.");
    // Filled in member order: game, iniHint, iniProblem. The two exe members stay empty unless the
    // search below fails.
    EditorFolder found{
        read.folderOf(game),
        {QStringLiteral("Please modify the %1 to specify correct path.").arg(ini), where, choose},
        read.problem};
    if (!searchExe(found.game, QLatin1String(game.exeName))) {
        // The warning spells the executable with a capital.
        QString exe = QLatin1String(game.exeName);
        // Needs a non-empty exeName. "game.exe" becomes "Game.exe" in the texts only; the search
        // used the name as given.
        exe[0] = exe[0].toUpper();
        found.exeTitle = QStringLiteral("%1 not found!").arg(exe);
        found.exeLines = {QStringLiteral("Your %1 file has not been found.").arg(exe),
                          QStringLiteral("Check the %1 file for correct path.").arg(ini), where,
                          choose};
    }
    return found;
}

} // namespace shell
