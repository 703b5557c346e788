#pragma once

#include "editor/settingrecord.h"
#include "editor/valuelist.h"
#include "tracks/catalogue.h"

#include <span>
#include <string_view>

namespace editor {

// Where a setting's pair of boxes stands in the editor window.
enum class Block
{
    Tyres, // row: the wheel (0 right front, 1 right rear, 2 left rear, 3 left front);
           // column: 0 compound, 1 pressure, 2 camber, 3 shock
    Lower, // row: from the top; column: 0 left, 1 middle, 2 right group
};

struct Place
{
    Block block;
    int row;
    int column;
};

// A unit printed after a value: at a column, or directly after the value when column is 0.
struct Unit
{
    const char* text = "";
    int column = 0;
};

// A setting's row in the printouts. Panel 2's comparison columns are panel 1's plus 15.
struct PrintRow
{
    const char* label;
    int column;        // value column of the single printout
    Unit unit;         // unit of the single printout
    int compareColumn; // panel-1 value column of the comparison
    Unit compareUnit;  // panel-1 unit of the comparison
    int group;         // groups are parted by a blank line
    int compareGroup;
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
    int helpTopic;
    Place place;
    const char* label; // the window label of a lower-block setting; empty in the tyre block
    PrintRow print;
    Group group;
};

// The names and texts in which the two editor windows differ.
struct WindowNames
{
    const char* fileMenu;       // "mnuIcr"
    const char* toMainButton;   // "cmdToMainMenu"
    const char* toMainItem;     // "mnuToMainMenu"
    const char* toOtherButton;  // "cmdToIndyCar"
    const char* toOtherItem;    // "mnuToIndyCar"
    const char* toOtherCaption; // "&To IndyCar Editor"
    const char* printFile2Item; // "mnuPrintFile2"
    const char* helpItem;       // "mnuNascarHelp"
    const char* helpCaption;    // "&Nascar Help"
    const char* titleLabel;     // "lblOnlyNcr"
    const char* line;           // "Line4": between the panel-1 and panel-2 buttons
    std::array<const char*, 4> tyreHeadings;
    const char* lfCamberLabel; // above the left-front camber pair; nullptr when none
    int firstButtonRow;        // lower-block row of the Save buttons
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
    const char* key;        // "nascar", "indycar"
    const char* windowName; // "frmNascar"
    const char* caption;    // "Braxo - 2.1"
    const char* product;    // "Braxo": the title label and the help document
    const char* aboutFirstLine;
    const char* gameName;  // "NASCAR Racing", for messages
    const char* exeName;   // "nascar.exe"
    const char* iniKey;    // "NascarPath"
    const char* pathTitle; // title of the message for a track folder that cannot be opened
    const char* pathLine;  // its first line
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

} // namespace editor
