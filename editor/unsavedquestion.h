#pragma once

#include <vector>

class QWidget;

namespace editor {

class Panel;

// Before an action drops what panels show (another file or track, leaving the window, ending the
// program): when any of `panels` holds unsaved changes, asks once, naming their files, whether to
// save them, discard them or cancel. Save saves each panel with changes (Save As for one with no
// file). True when the action may go on: nothing was unsaved, the changes are to be discarded, or
// every save was written; false when the user cancelled or a save failed or was cancelled.
[[nodiscard]] bool settleUnsaved(QWidget* parent, const std::vector<Panel*>& panels);

} // namespace editor
