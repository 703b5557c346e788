#pragma once

#include "setup/game.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace setup {

// A text item of a printout line: at a column (from 1), or directly after the previous item when
// the column is 0.
struct PrintItem
{
    QString text;
    int column = 0;
};

// A line of items; a blank line has none.
using PrintLine = QList<PrintItem>;
using Printout = QList<PrintLine>;

// What one panel shows: its track box text, the name of its selected file (empty for none) and the
// shown value of each setting, in the order of the game's settings (empty for no selection).
struct PanelSnapshot
{
    QString track;
    QString file;
    QStringList shown;
};

// The single printout of panel 1 or 2.
[[nodiscard]] Printout singlePrintout(const Game& game, int panel, const PanelSnapshot& snapshot);
// Both panels side by side.
[[nodiscard]] Printout comparisonPrintout(const Game& game, const PanelSnapshot& one,
                                          const PanelSnapshot& two);

// A printout label as a screen reader says it: without its colon, the wheel spelt out, in lower
// case. "RF Pressure:" gives "right front pressure".
[[nodiscard]] QString spokenLabel(const char* label);

// An item as laid out: its text and where it begins, in the units of the width that measured it.
struct PlacedItem
{
    QString text;
    double x = 0;
};
using PlacedLine = QList<PlacedItem>;

// The width of a text in the units of the device it is printed on.
using TextWidth = std::function<double(const QString&)>;

// Lays the printout out on a device whose columns are `columnWidth` wide: column c begins at
// (c - 1) * columnWidth, an item without a column follows the previous one, and an item whose
// column the line has already passed starts at that column on a new line, the rest of its row
// following it there. Every printout, whether printed, written as PDF or as text, goes through it.
[[nodiscard]] QList<PlacedLine> placePrintout(const Printout& printout, double columnWidth,
                                              const TextWidth& width);

// The printout as plain text: one character a column, each line ending in "\n". An item whose
// column was already passed starts at that column on the next line, and the rest follows it.
[[nodiscard]] QString printoutText(const Printout& printout);

} // namespace setup
