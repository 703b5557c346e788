/*
 * Describes one game, IndyCar Racing II, as constant data for the setup code shared between games.
 * Small list specs say which values a setting may take and how they read; the settings table joins
 * each list to a field, a place in the window and a place on the printouts. The table and the
 * window names are checked while compiling, and game() then puts them together with the track
 * catalogue, titles and print frames. Callers reach all this through game() alone, since the rest
 * has internal linkage. A list is often shared by several rows, so a change to one list changes
 * each setting that names it.
 */
#include "indycar/indycargame.h"

#include "indycar/indycarsetting.h"
#include "platform/version.h"
#include "setup/gametable.h"
#include "setup/tablecheck.h"
#include "tracks/indycarcatalogue.h"
#include "tracks/tracklist.h"

namespace indycar {
namespace {

using namespace setup::table;
using setup::ListSpec;
using setup::Setting;
using setup::TextForm;
using setup::Unit;
using enum setup::Block;
using G = setup::Group;
using S = IndyCarSetting;

// Counted by ones from 23, the 23 entries end at 23 + 22 = 45. The two equal numbers are separate
// things, a length and a starting value, so changing one does not call for changing the other. All
// four tyres share this list.
constexpr ListSpec pressure{.count = 23, .first = 23};
// The last entry is (21 - 1) * 5 = 100, so the list runs from 0% to 100%. The count includes the
// zero entry: with 20 entries it would stop at 95%.
constexpr ListSpec shock{.count = 21, .step = 5, .suffix = "%"};
// Stored in hundredths of a gallon, shown in gallons.
constexpr ListSpec fuel{.count = 41, .step = 100, .shownStep = 1};
// The last stored value is 300 + 75 * 20 = 1800. Both the front and the rear wing use this list,
// so a range that suits only one of them needs a list of its own. The stored numbers are whole;
// decimals concerns the text shown.
constexpr ListSpec wing{
    .count = 76, .first = 300, .step = 20, .form = TextForm::Pattern, .decimals = 2};
// The values run from -1000 to -1000 + 20 * 100 = 1000. The odd count puts zero exactly in the
// middle, at index 10; a change to count, first or step has to keep the three in balance or the
// range becomes lopsided.
constexpr ListSpec stagger{
    .count = 21, .first = -1000, .step = 100, .form = TextForm::Pattern, .decimals = 3};
// Only the shown number is shifted: the nine levels are stored as 0 to 8 and read 1 to 9. Using
// first here instead of shownFirst would move the stored values as well.
constexpr ListSpec boost{.count = 9, .shownFirst = 1}; // shown one above the stored level
// Eight levels like antiRoll, but with no first given, so they are stored from 0 to 7. The two
// lists are not interchangeable: swapping them would put each stored value one off.
constexpr ListSpec brakeBias{.count = 8};
// Here first moves the stored value itself, so the eight levels are stored as 1 to 8, unlike
// boost, where only the text moves. The front and rear bars share the list.
constexpr ListSpec antiRoll{.count = 8, .first = 1};

// For the comparison printout: the fuel row gives this as its compareUnit. Column 28 is four past
// the column of 24 which that row gives for its value.
constexpr Unit gallons{.text = "gallons", .column = 28};
// The steering lock's counterpart of gallons, also used as a compareUnit. Both stand at column 28,
// so that the two unit words line up under each other in section 5.
constexpr Unit degrees{.text = "degrees", .column = 28};
// For the single printouts, given as the fuel row's unit. The text has to stay the same as in
// gallons; only the column differs.
constexpr Unit singleGallons{.text = "gallons", .column = 27};
// Given as the steering lock row's unit. Keep its column equal to that of singleGallons, since the
// two rows are in the same section.
constexpr Unit singleDegrees{.text = "degrees", .column = 27};

// One row a setting.
// clang-format off
constexpr Setting settings[] = {
    {.code = "CRF", .field = S::CRF, .list = compound, .group = G::Tyres, .helpTopic = 15,
     .place = {.block = Tyres, .row = 0, .column = 0},
     .print = {.label = "RF Compound:", .column = 25, .section = 1}},
    {.code = "CRR", .field = S::CRR, .list = compound, .group = G::Tyres, .helpTopic = 15,
     .place = {.block = Tyres, .row = 1, .column = 0},
     .print = {.label = "RR Compound:", .column = 25, .section = 1}},
    {.code = "CLR", .field = S::CLR, .list = compound, .group = G::Tyres, .helpTopic = 15,
     .place = {.block = Tyres, .row = 2, .column = 0},
     .print = {.label = "LR Compound:", .column = 25, .section = 1}},
    {.code = "CLF", .field = S::CLF, .list = compound, .group = G::Tyres, .helpTopic = 15,
     .place = {.block = Tyres, .row = 3, .column = 0},
     .print = {.label = "LF Compound:", .column = 25, .section = 1}},
    {.code = "PRF", .field = S::PRF, .list = pressure, .group = G::Tyres, .helpTopic = 17,
     .place = {.block = Tyres, .row = 0, .column = 1},
     .print = {.label = "RF Pressure:", .column = 24, .section = 2, .unit = psi}},
    {.code = "PRR", .field = S::PRR, .list = pressure, .group = G::Tyres, .helpTopic = 17,
     .place = {.block = Tyres, .row = 1, .column = 1},
     .print = {.label = "RR Pressure:", .column = 24, .section = 2, .unit = psi}},
    {.code = "PLR", .field = S::PLR, .list = pressure, .group = G::Tyres, .helpTopic = 17,
     .place = {.block = Tyres, .row = 2, .column = 1},
     .print = {.label = "LR Pressure:", .column = 24, .section = 2, .unit = psi}},
    {.code = "PLF", .field = S::PLF, .list = pressure, .group = G::Tyres, .helpTopic = 17,
     .place = {.block = Tyres, .row = 3, .column = 1},
     .print = {.label = "LF Pressure:", .column = 24, .section = 2, .unit = psi}},
    {.code = "CamRF", .field = S::CamRF, .list = camber, .group = G::Cambers, .helpTopic = 19,
     .place = {.block = Tyres, .row = 0, .column = 2},
     .print = {.label = "RF Camber:", .column = 25, .section = 3}},
    {.code = "CamRR", .field = S::CamRR, .list = camber, .group = G::Cambers, .helpTopic = 19,
     .place = {.block = Tyres, .row = 1, .column = 2},
     .print = {.label = "RR Camber:", .column = 25, .section = 3}},
    {.code = "CamLR", .field = S::CamLR, .list = camber, .group = G::Cambers, .helpTopic = 19,
     .place = {.block = Tyres, .row = 2, .column = 2},
     .print = {.label = "LR Camber:", .column = 25, .section = 3}},
    {.code = "CamLF", .field = S::CamLF, .list = camber, .group = G::Cambers, .helpTopic = 19,
     .place = {.block = Tyres, .row = 3, .column = 2},
     .print = {.label = "LF Camber:", .column = 25, .section = 3}},
    {.code = "SRF", .field = S::SRF, .list = shock, .group = G::Shocks, .helpTopic = 21,
     .place = {.block = Tyres, .row = 0, .column = 3},
     .print = {.label = "RF Shock:", .column = 24, .section = 4}},
    {.code = "SRR", .field = S::SRR, .list = shock, .group = G::Shocks, .helpTopic = 21,
     .place = {.block = Tyres, .row = 1, .column = 3},
     .print = {.label = "RR Shock:", .column = 24, .section = 4}},
    {.code = "SLR", .field = S::SLR, .list = shock, .group = G::Shocks, .helpTopic = 21,
     .place = {.block = Tyres, .row = 2, .column = 3},
     .print = {.label = "LR Shock:", .column = 24, .section = 4}},
    {.code = "SLF", .field = S::SLF, .list = shock, .group = G::Shocks, .helpTopic = 21,
     .place = {.block = Tyres, .row = 3, .column = 3},
     .print = {.label = "LF Shock:", .column = 24, .section = 4}},
    // The single printouts put the units of these two one column nearer than the comparison.
    {.code = "GAS", .field = S::GAS, .list = fuel, .helpTopic = 37,
     .place = {.block = Lower, .row = 0, .column = 2}, .label = "Fuel (gallons):",
     .print = {.label = "Fuel:", .column = 24, .section = 5, .unit = singleGallons,
               .compareUnit = gallons}},
    {.code = "STL", .field = S::STL, .list = steeringLock, .helpTopic = 27,
     .place = {.block = Lower, .row = 1, .column = 2}, .label = "Steering Lock:",
     .print = {.label = "Steering Lock:", .column = 24, .section = 5, .unit = singleDegrees,
               .compareUnit = degrees}},
    // The wings close section 5 of the comparison but open section 6 of the single printouts.
    {.code = "FTW", .field = S::FTW, .list = wing, .group = G::Balance, .helpTopic = 33,
     .place = {.block = Lower, .row = 0, .column = 1}, .label = "Front Wing:",
     .print = {.label = "Front Wing:", .column = 25, .section = 6, .compareSection = 5}},
    {.code = "RRW", .field = S::RRW, .list = wing, .group = G::Balance, .helpTopic = 35,
     .place = {.block = Lower, .row = 1, .column = 1}, .label = "Rear Wing:",
     .print = {.label = "Rear Wing:", .column = 25, .section = 6, .compareSection = 5}},
    {.code = "STG", .field = S::STG, .list = stagger, .helpTopic = 25,
     .place = {.block = Lower, .row = 2, .column = 1}, .label = "Stagger:",
     .print = {.label = "Stagger:", .column = 25, .section = 6}},
    {.code = "ARF", .field = S::ARF, .list = antiRoll, .group = G::Balance, .helpTopic = 39,
     .place = {.block = Lower, .row = 4, .column = 2}, .label = "Front Anti-Roll Bar:",
     .print = {.label = "Front Anti-Roll:", .column = 24, .section = 7}},
    {.code = "ARR", .field = S::ARR, .list = antiRoll, .group = G::Balance, .helpTopic = 41,
     .place = {.block = Lower, .row = 5, .column = 2}, .label = "Rear Anti-Roll Bar:",
     .print = {.label = "Rear Anti-Roll:", .column = 24, .section = 7}},
    {.code = "BRK", .field = S::BRK, .list = brakeBias, .group = G::Balance, .helpTopic = 31,
     .place = {.block = Lower, .row = 3, .column = 2}, .label = "Brake Bias:",
     .print = {.label = "Brake Bias:", .column = 24, .section = 7}},
    {.code = "BST", .field = S::BST, .list = boost, .group = G::Balance, .helpTopic = 29,
     .place = {.block = Lower, .row = 2, .column = 2}, .label = "Boost Level:",
     .print = {.label = "Boost:", .column = 24, .section = 7}},
    {.code = "GR1", .field = S::GR1, .list = gear, .group = G::Gears, .helpTopic = 23,
     .place = {.block = Lower, .row = 0, .column = 0}, .label = "1st Gear:",
     .print = {.label = "1st Gear: ", .column = 24, .section = 8}},
    {.code = "GR2", .field = S::GR2, .list = gear, .group = G::Gears, .helpTopic = 23,
     .place = {.block = Lower, .row = 1, .column = 0}, .label = "2nd Gear:",
     .print = {.label = "2nd Gear: ", .column = 25, .section = 8}},
    {.code = "GR3", .field = S::GR3, .list = gear, .group = G::Gears, .helpTopic = 23,
     .place = {.block = Lower, .row = 2, .column = 0}, .label = "3rd Gear:",
     .print = {.label = "3rd Gear: ", .column = 25, .section = 8}},
    {.code = "GR4", .field = S::GR4, .list = gear, .group = G::Gears, .helpTopic = 23,
     .place = {.block = Lower, .row = 3, .column = 0}, .label = "4th Gear:",
     .print = {.label = "4th Gear: ", .column = 25, .section = 8}},
    {.code = "GR5", .field = S::GR5, .list = gear, .group = G::Gears, .helpTopic = 23,
     .place = {.block = Lower, .row = 4, .column = 0}, .label = "5th Gear:",
     .print = {.label = "5th Gear: ", .column = 25, .section = 8}},
    {.code = "GR6", .field = S::GR6, .list = gear, .group = G::Gears, .helpTopic = 23,
     .place = {.block = Lower, .row = 5, .column = 0}, .label = "6th Gear:",
     .print = {.label = "6th Gear: ", .column = 25, .section = 8}},
};
// clang-format on

constexpr setup::WindowNames names{
    .fileMenu = "mnuicr",
    .toMainButton = "cmdMainMenu",
    .toMainItem = "mnuToMenu",
    .toOtherButton = "cmdNascar",
    .toOtherItem = "mnuNascar",
    .toOtherCaption = "&To Nascar Editor",
    .printFile2Item = "mnuPrint2",
    .helpItem = "mnuIndycarHlp",
    .helpCaption = "&Indycar Help",
    .titleLabel = "lblOnlyIcr",
    .line = "Line5",
    .tyreHeadings = {" Tire Compound:", "Pressure:", "Camber:", "Shocks:"},
    .firstButtonRow = 3,
};

// A table or set of names that soundTable rejects stops the build, so such a mistake never reaches
// a running editor. This works only while settings and names stay constexpr, which also means that
// every value in a row has to be a constant expression. Run it again in mind when adding a row:
// code, field, place and print section are written by hand, and a copied row easily keeps the
// place of its neighbour.
static_assert(setup::soundTable(settings, names));

} // namespace

// Gives the one description of this game. It is built on the first call and kept until the program
// ends, so callers may hold on to the reference, and later calls cost only a check that it exists.
const setup::Game& game()
{
    // A local static is initialised once even if several threads make the first call together, and
    // it avoids depending on the order in which other source files set up their globals. The
    // designated initialisers have to follow the order in which the struct declares its members,
    // so entries cannot be rearranged freely. PADO_VERSION is joined to the text beside it by the
    // compiler and therefore has to expand to a string literal.
    static const setup::Game g{
        .info = {.key = "indycar",
                 .name = "IndyCar Racing II",
                 .exeName = "indycar.exe",
                 .iniKey = "IndyCarIIPath",
                 .defaultFolder = "C:\\ICR2",
                 .objectSuffix = "IndyCar",
                 .tracksWithSetups =
                     [](const QString& folder) {
                         // The lambda ties the search to this game's catalogue, so the caller
                         // supplies only a folder. It names the same catalogue as the .catalogue
                         // entry further down; change both together, or the tracks found and the
                         // tracks listed would come from different catalogues.
                         return tracks::tracksWithSetups(tracks::indycarCatalogue, folder);
                     },
                 .start = {.button = "cmdIndyCar",
                           .caption = "&IndyCar Racing II Editor",
                           .item = "mnuIndyCar",
                           .itemCaption = "&Torvek",
                           .helpTopic = 2}},
        .windowName = "frmIndyCar",
        .caption = "Torvek - " PADO_VERSION,
        .product = "Torvek",
        .aboutFirstLine = " Torvek - Version " PADO_VERSION,
        .helpDocument = ":/help/torvek.html",
        .pathTitle = "Cannot find IndyCarII Path!",
        .pathLine = "Invalid Path specified for IndyCarII Path!",
        .otherGame = "nascar",
        .settings = settings,
        .catalogue = tracks::indycarCatalogue,
        .names = names,
        .trackHelpTopic = 11,
        .fileHelpTopic = 13,
        .widthTwips = 9540,
        .heightTwips = 6555,
        .printFrame = {.single = {.title = "INDYCAR RACING II Setting File",
                                  .titleColumn = 26,
                                  .margin = 1,
                                  .blanksAfterTitle = 3,
                                  .blanksAfterTrackHeading = 1,
                                  .blanksAtEnd = 2},
                       .comparison = {.title = "INDYCAR RACING II Setting File Comparison",
                                      .titleColumn = 21,
                                      .margin = 1,
                                      .blanksAfterTitle = 3,
                                      .blanksAfterTrackHeading = 0,
                                      .blanksAtEnd = 2}},
    };
    // The same object is returned each time, so its address is the same for every caller. It is
    // const, so no caller can alter the description for the others.
    return g;
}

} // namespace indycar
