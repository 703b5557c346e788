#pragma once

#include <QString>

namespace app {

// Makes the program's windows belong to its desktop entry (`id`, "io.github.pado.Braxo"), by
// which the desktop's menu and task bar know them, and gives every window the entry's icon, also
// where the program is not installed and the desktop has no icon of that name.
void belongToDesktopEntry(const QString& id);

} // namespace app
