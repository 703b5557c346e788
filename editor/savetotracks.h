#pragma once

#include <array>

class QWidget;

namespace editor {

class Panel;

// Save to Tracks of panel `from`: asks in dlgSaveToTracks for tracks and a file name, then writes
// the panel's setup into the folder of each track checked, asking before it replaces a file
// ("Replace", "Skip", "Replace All" or Cancel, which stops before the next file). An existing name
// matches in any letter case and keeps its spelling. Afterwards both panels list their tracks and
// the files of the tracks written to again; what could not be written, or was left when
// cancelled, is said in one message.
void saveToTracks(QWidget* window, const std::array<Panel*, 2>& panels, int from);

} // namespace editor
