#pragma once

#include "setup/printout.h"

class QMainWindow;
class QUndoStack;

namespace setup {
class SetupDocument;
}

namespace editor {

// Copy Setup as Text: puts a panel's single printout on the clipboard, as exported.
void copySetupText(const setup::Printout& single);

// Paste Setup into Panel: reads the clipboard's text into the document of panel `panel` as one
// step on `undo`, when every setting line it holds is valid; then the status line of `window` says
// how many settings were set and how many the text does not hold, naming those in its tooltip,
// until the step is undone. Otherwise one message lists each line at fault and why, and nothing
// is set.
void pasteSetupText(QMainWindow* window, QUndoStack& undo, setup::SetupDocument& document,
                    int panel);

} // namespace editor
