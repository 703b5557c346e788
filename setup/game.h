#pragma once

#include "setup/gameinfo.h"
#include "setup/settingrecord.h"
#include "setup/valuelist.h"
#include "tracks/catalogue.h"

#include <array>
#include <span>
#include <string_view>

namespace setup {

// Where a setting's pair of boxes stands in the editor window.
enum class Block
{
    Tyres, // row: the wheel (0 right front, 1 right rear, 2 left rear, 3 left front);
           // column: 0 compound, 1 pressure, 2 camber, 3 shock
    Lower, // row: from the top; column: 0 left, 1 middle, 2 right group
};

// The labels of the tyre block's rows, a wheel each, in the order of Place::row.
inline constexpr std::array<const char*, 4> wheelLabels{
    "Right Front:", "Right Rear:", "Left Rear:", "Left Front:"};

struct Place
{
    Block block;
    int row;
    int column;

    friend constexpr bool operator==(const Place&, const Place&) = default;
};

// A unit printed after a value: at a column, or directly after the value when column is 0.
struct Unit
{
    const char* text = "";
    int column = 0;
};

// A setting's row in the printouts. Panel 2's comparison columns are panel 1's plus 15. The
// comparison prints a row as the single printouts do unless its own column, unit or section is
// given.
struct PrintRow
{
    const char* label;
    int column;  // value column of the single printout
    int section; // sections are parted by a blank line
    Unit unit = {};
    int compareColumn = column; // panel-1 value column of the comparison
    Unit compareUnit = unit;    // panel-1 unit of the comparison
    int compareSection = section;
};

// Settings that are carried across between the panels together.
enum class Group
{
    None,
    Tyres,
    Cambers,
    Shocks,
    Gears,
    Balance
};

// One adjustable setting: its boxes, its field, its list, its help and its place in the window
// and the printouts. A game is a table of these, in printout order.
struct Setting
{
    const char* code; // "CRF": the boxes cboCRF and cboCRF2
    Field field;
    ListSpec list;
    Group group = Group::None; // carried across between the panels with its group
    int helpTopic;
    Place place;
    const char* label = ""; // the window label of a lower-block setting; empty in the tyre block
    PrintRow print;
};

// The names and texts in which the two editor windows differ.
struct WindowNames
{
    const char* fileMenu;     // the File menu
    const char* toMainButton; // the buttons and items that open the start window
    const char* toMainItem;
    const char* toOtherButton; // the buttons and items that open the other game's editor
    const char* toOtherItem;
    const char* toOtherCaption;
    const char* printFile2Item; // the item that prints panel 2
    const char* helpItem;       // the Help menu's item that opens the help document
    const char* helpCaption;
    const char* titleLabel; // the program's name, shown where navigation is hidden
    const char* line;       // between the panel-1 and panel-2 buttons
    std::array<const char*, 4> tyreHeadings;
    const char* lfCamberLabel = nullptr; // above the left-front camber pair; nullptr when none
    int firstButtonRow; // lower-block row of the Save buttons; Save As and Print follow
    static constexpr int buttonRows = 3;
};

// How one kind of printout is framed around its setting rows. Its first lines are two blank
// ones, then the title.
struct PrintLayout
{
    const char* title;
    int titleColumn;
    int margin; // column of the headings, the track name and the labels
    int blanksAfterTitle;
    int blanksAfterTrackHeading; // between "TRACK: 1" and the track name
    int blanksAtEnd;             // after the last setting row
};

// The frames of the single printouts and of the comparison.
struct PrintFrame
{
    PrintLayout single;
    PrintLayout comparison;
};

// Everything that makes one game's editor: its settings, its catalogue and its texts.
struct Game
{
    setup::GameInfo info;   // its key, name, executable and INI entry
    const char* windowName; // object name of the editor window
    const char* caption;    // its title: the editor program's name and version
    const char* product;    // the editor program's name: the title label and the desktop entry
    const char* aboutFirstLine;
    const char* helpDocument; // the editor program's own help, a resource
    const char* pathTitle;    // title of the message for a track folder that cannot be opened
    const char* pathLine;     // its first line
    const char* otherGame;    // key of the game whose editor the "To ..." commands open
    std::span<const Setting> settings;
    std::span<const tracks::TrackEntry> catalogue;
    WindowNames names;
    int trackHelpTopic;
    int fileHelpTopic;
    // The window's outer size in twips.
    int widthTwips;
    int heightTwips;
    PrintFrame printFrame;
};

// The position of the setting with `code` in the game's table, or -1.
[[nodiscard]] inline int settingIndex(const Game& game, std::string_view code)
{
    for (std::size_t i = 0; i < game.settings.size(); ++i) {
        if (game.settings[i].code == code)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace setup
