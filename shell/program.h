#pragma once

#include "setup/gameinfo.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace shell {

// One of the programs: the INI file it keeps its game folders in and the games it edits, in the
// order it shows them and writes their keys.
struct Program
{
    const char* name; // "pado": its INI file is "pado.ini"
    // Its desktop entry without ".desktop", which its windows name for the desktop's icon and menu.
    QString desktopFileName = {};
    std::vector<const setup::GameInfo*> games = {};
    // With a start window, an INI file that cannot be read leaves the default folders; an editor
    // alone then has no folder.
    bool defaultsWhenUnreadable = false;
    // The start window's help notice and About lines; empty without a start window.
    QStringList startHelp = {};
    QStringList about = {};

    [[nodiscard]] QString iniFileName() const
    {
        return QString::fromLatin1(name) + QStringLiteral(".ini");
    }
};

} // namespace shell
