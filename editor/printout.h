#pragma once

#include "editor/game.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace editor {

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

// The printout as plain text: one character a column, each line ending in "\n". An item whose
// column was already passed starts at that column on the next line, and the rest follows it.
[[nodiscard]] QString printoutText(const Printout& printout);

} // namespace editor
