#pragma once

#include "shell/program.h"

#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace shell {

inline constexpr const char* IniSection = "Paths";

// Where the system installs programs. A program in it, or below it, is an installed one.
inline constexpr const char* SystemFolder = "/usr";

// True when `folder` is `systemFolder` or lies below it, symbolic links followed.
[[nodiscard]] bool isSystemFolder(const QString& folder,
                                  const QString& systemFolder = QLatin1String(SystemFolder));

// Where the INI file of a program in `programFolder` lives. An installed program (one in
// `systemFolder`) always uses the user's configuration folder, for every user, root included, so
// that nothing is ever written into the folder the system installed it in, and it never reads a
// file left beside it. Any other program (a build, a portable copy) uses the file beside itself
// when there is one or its folder can be written, else the configuration folder.
[[nodiscard]] QString iniPath(const Program& program, const QString& programFolder,
                              const QString& systemFolder = QLatin1String(SystemFolder));

// Where the program named `program` ("braxo") keeps its own settings (the garage's columns, and the
// like): "pado/<program>-settings.ini" in the user's configuration folder, wherever its INI file
// lies, so that they never touch that file. Its game folders stay in the INI file alone.
[[nodiscard]] QString settingsPath(const QString& program);

// The program's own settings, in the file of settingsPath(). Never the INI file: QSettings reads
// "\" as an escape (C:\Games) and writes the whole file anew, comments and line ends lost.
[[nodiscard]] QSettings programSettings(const QString& program);

// What readPathFromIni found.
struct GameFolders
{
    QString iniPath;
    QMap<QString, QString> folders; // by game key
    bool created = false; // the INI file was missing and has been written with the defaults
    QString problem;      // why the INI file could not be read or created; empty when all went well

    [[nodiscard]] QString folderOf(const setup::GameInfo& game) const
    {
        return folders.value(QLatin1String(game.key));
    }
};

// Reads the game folders of a program, creating its INI file with the default folders when it
// is missing; a first run then uses those defaults. Values are used whole and trimmed, a leading
// "~/" taken as the home folder. A file that is refused unread (a pipe, a device, far too large)
// gives the defaults and is not written; when the file cannot be read for another reason, the
// program's defaultsWhenUnreadable says what is used.
[[nodiscard]] GameFolders
readPathFromIni(const Program& program, const QString& programFolder,
                const QString& systemFolder = QLatin1String(SystemFolder));

// A folder as written in the INI file or typed, as the programs use it: a leading "~/" is the home
// folder (no DOS or Windows path starts so); any other value is used as it is.
[[nodiscard]] QString expandHome(const QString& folder);

// What a folder holds for a game: whether the game is there, and a line that says so or why not.
struct FolderState
{
    bool holdsGame = false;
    QString line;
};

// Checks a folder as written (see expandHome): "game.exe is not in /home/x/GAME",
// "/home/x/GAME does not exist", or that the executable is there and how many tracks hold setups.
[[nodiscard]] FolderState checkGameFolder(const setup::GameInfo& game, const QString& written);

class Navigator;

// The game folder an editor opens, as its load step finds it, and what it has to say of it.
struct EditorFolder
{
    QString game;         // the game's folder
    QStringList iniHint;  // names the INI file to change, for a folder that holds no track
    QString iniProblem;   // why the INI file could not be read or created; said first
    QString exeTitle;     // when the game's executable is not in the folder: the warning's
    QStringList exeLines; // title and lines; empty otherwise
};

// The folder of `game` for its editor. In pado the navigator holds what the start window read;
// a stand-alone editor (`standalone`, its program) reads its INI file, and gives the navigator
// what it found.
[[nodiscard]] EditorFolder editorGameFolder(const setup::GameInfo& game, const Program* standalone,
                                            Navigator* navigator, const QString& programFolder);

// True when `gameFolder` holds the game's executable, whatever the letter case of its name.
[[nodiscard]] bool searchExe(const QString& gameFolder, const QString& exeName);

} // namespace shell
