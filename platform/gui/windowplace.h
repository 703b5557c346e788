#pragma once

class QSize;
class QWidget;

namespace platform {

// A length in twips (1440 to the inch) in pixels of the widget's screen.
[[nodiscard]] int twipsToPixels(const QWidget* widget, int twips);

// Gives a window its size in twips, or what its layout needs when that is more, and centres it
// on its screen.
void sizeAndCentre(QWidget* window, int widthTwips, int heightTwips);

// Gives a window the size `wanted`, or as much of it as its screen holds with room for a frame,
// and centres it there.
void fitAndCentre(QWidget* window, const QSize& wanted);

// Shows a window, no longer minimized, in front of the others and active.
void bringToFront(QWidget* window);

} // namespace platform
