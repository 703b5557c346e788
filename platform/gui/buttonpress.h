#pragma once

class QWidget;

namespace platform {

// Enter and the keypad's Enter press the push or tool button that has the focus in `window`, as
// Space does: Qt leaves them to a dialog's default button, and to nothing in a main window.
void pressButtonsWithEnter(QWidget* window);

} // namespace platform
