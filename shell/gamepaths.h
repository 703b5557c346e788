#pragma once

#include "shell/program.h"

#include <QMap>
#include <QString>

namespace shell {

inline constexpr const char* IniSection = "Paths";

// Where the INI file of a program in `programFolder` lives: in that folder, unless it is missing
// there and the folder cannot be written (an installed program); then in the user's configuration
// folder.
[[nodiscard]] QString iniPath(const Program& program, const QString& programFolder);

// What readPathFromIni found.
struct GameFolders
{
    QString iniPath;
    QMap<QString, QString> folders; // by game key
    bool created = false; // the INI file was missing and has been written with the defaults
    QString problem;      // why the INI file could not be read or created; empty when all went well

    [[nodiscard]] QString folderOf(const GameInfo& game) const
    {
        return folders.value(QLatin1String(game.key));
    }
};

// Reads the game folders of a program, creating its INI file with the default folders when it
// is missing; a first run then uses those defaults. Values are used whole and trimmed, a leading
// "~/" taken as the home folder. When the file exists but cannot be read, the program's
// defaultsWhenUnreadable says what is used.
[[nodiscard]] GameFolders readPathFromIni(const Program& program, const QString& programFolder);

// A folder as written in the INI file or typed, as the programs use it: a leading "~/" is the home
// folder (no DOS or Windows path starts so); any other value is used as it is.
[[nodiscard]] QString expandHome(const QString& folder);

// What a folder holds for a game: whether the game is there, and a line that says so or why not.
struct FolderState
{
    bool holdsGame = false;
    QString line;
};

// Checks a folder as written (see expandHome): "nascar.exe is not in /home/x/NASCAR",
// "/home/x/NASCAR does not exist", or that the executable is there and how many tracks hold setups.
[[nodiscard]] FolderState checkGameFolder(const GameInfo& game, const QString& written);

// True when `gameFolder` holds the game's executable, whatever the letter case of its name.
[[nodiscard]] bool searchExe(const QString& gameFolder, const QString& exeName);

} // namespace shell
