#pragma once

#include <QColor>
#include <QFont>

class QComboBox;
class QLabel;
class QMainWindow;

// The fonts and colours of an editor window.
namespace editor::style {

// Value boxes and buttons.
[[nodiscard]] QFont boxFont();
// The labels beside the boxes.
[[nodiscard]] QFont labelFont();
// The program's name behind the navigation buttons.
[[nodiscard]] QFont titleFont();
// The text colour of panel 1 or 2.
[[nodiscard]] QColor panelColour(int panel);

// The box font for the window and every child made from here on; plain menus and status bar.
void setWindowFonts(QMainWindow* window);
// Writes a box's texts in its panel's colour.
void colourBox(QComboBox* box, int panel);
// Marks a label whose settings differ between the panels, or gives it back `plain`.
void markLabel(QLabel* label, bool marked, const QColor& plain);

} // namespace editor::style
