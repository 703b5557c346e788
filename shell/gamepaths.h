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
// is missing; a first run then uses those defaults. Values are used whole and trimmed. A file that
// is refused unread (a pipe, a device, far too large) gives the defaults and is not written; when
// the file cannot be read for another reason, the program's defaultsWhenUnreadable says what is
// used.
[[nodiscard]] GameFolders readPathFromIni(const Program& program, const QString& programFolder);

// True when `gameFolder` holds the game's executable, whatever the letter case of its name.
[[nodiscard]] bool searchExe(const QString& gameFolder, const QString& exeName);

} // namespace shell
