#pragma once

#include <QString>

namespace shell {

// The three programs; each keeps its game folders in an INI file of its own.
enum class Deliverable
{
    Pado,
    Braxo,
    Torvek
};

inline constexpr const char* IniSection = "Paths";
inline constexpr const char* NascarKey = "NascarPath";
inline constexpr const char* IndyCarKey = "IndyCarIIPath";
inline constexpr const char* NascarDefault = "C:\\Nascar";
inline constexpr const char* IndyCarDefault = "C:\\ICR2";

// "pado.ini", "braxo.ini" or "torvek.ini".
[[nodiscard]] QString iniFileName(Deliverable d);

// Where the INI file of a program in `programFolder` lives: in that folder, unless it is missing
// there and the folder cannot be written (an installed program); then in the user's configuration
// folder.
[[nodiscard]] QString iniPath(Deliverable d, const QString& programFolder);

// What readPathFromIni found.
struct GameFolders
{
    QString iniPath;
    QString nascar;       // Pado and Braxo
    QString indycar;      // Pado and Torvek
    bool created = false; // the INI file was missing and has been written with the defaults
    QString problem;      // why the INI file could not be read or created; empty when all went well
};

// Reads the game folders of a deliverable, creating its INI file with the default folders when it
// is missing; a first run then uses those defaults. Values are used whole and trimmed. When the
// file exists but cannot be read, Pado uses the defaults and Braxo and Torvek no folder.
[[nodiscard]] GameFolders readPathFromIni(Deliverable d, const QString& programFolder);

// True when `gameFolder` holds the game's executable ("nascar.exe", "indycar.exe"), whatever the
// letter case of its name.
[[nodiscard]] bool searchExe(const QString& gameFolder, const QString& exeName);

} // namespace shell
