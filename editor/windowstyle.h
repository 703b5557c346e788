#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QMainWindow;
class QPalette;

namespace editor {
class ListBox;
}

// The fonts and colours of an editor window.
namespace editor::style {

// Value boxes and buttons.
[[nodiscard]] QFont boxFont();
// The labels beside the boxes.
[[nodiscard]] QFont labelFont();
// The program's name behind the navigation buttons.
[[nodiscard]] QFont titleFont();

// Whether `palette` is a dark theme's: its Base colour has a lightness below 128.
[[nodiscard]] bool isDark(const QPalette& palette);
// How far apart two colours stand for the eye, from 1 (the same) to 21 (black and white), as
// the web's accessibility guidelines reckon it; text wants at least 4.5.
[[nodiscard]] double contrast(const QColor& a, const QColor& b);
// The text colour of panel 1 or 2: dark blue and dark red on a light theme, light blue and
// light red on a dark one, readable on the boxes whether marked or not.
[[nodiscard]] QColor panelColour(int panel, const QPalette& palette);

// The box font for the window and every child made from here on; plain menus and status bar.
void setWindowFonts(QMainWindow* window);
// Writes a box's texts in its panel's colour on the window's palette; a marked box, whose
// setting differs between the panels, has a quiet orange face.
void colourBox(ListBox* box, int panel, bool marked = false);
// Marks a label whose settings differ between the panels, or gives it back its plain colour.
void markLabel(QLabel* label, bool marked);

} // namespace editor::style
