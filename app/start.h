#pragma once

#include <QString>

// The three programs. Each creates and shows its first window once a QApplication exists, then
// returns; `programFolder` is where the program lies and where its INI file is looked for.
namespace app {

void startPado(const QString& programFolder);
void startBraxo(const QString& programFolder);
void startTorvek(const QString& programFolder);

} // namespace app
