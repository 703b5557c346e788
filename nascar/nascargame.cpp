/*
 * Describes one game as constant data: lists of allowed values, a table that ties setting fields
 * to those lists, and window names, gathered into the one Game object that game() returns. A row
 * of the table joins the field's place in the record, its value list, its place in the window and
 * its line in the printout, so a setting is changed in one row. The rows stand in order of print
 * section, 1 to 8, while window places are given separately. Of the 38 fields in NascarSetting 26
 * have a row; the Long and Word fields have none.
 */
#include "nascar/nascargame.h"

#include "nascar/nascarsetting.h"
#include "platform/version.h"
#include "setup/gametable.h"
#include "setup/tablecheck.h"
#include "tracks/nascarcatalogue.h"
#include "tracks/tracklist.h"

namespace nascar {
namespace {

using namespace setup::table;
using setup::ListSpec;
using setup::Setting;
using setup::TextForm;
using setup::Unit;
using enum setup::Block;
using G = setup::Group;
using S = NascarSetting;

// Shared by the four tyre pressures, so a change here moves the range of all four corners. The
// step is left to ListSpec's default; the psi unit is named in the rows, not in the list.
constexpr ListSpec pressure{.count = 31, .first = 30};
// Stored in hundredths of a gallon, shown in gallons.
constexpr ListSpec fuel{.count = 22, .first = 100, .step = 100, .shownFirst = 1, .shownStep = 1};
// The percent sign belongs to the list's text, so the four shock rows give no print unit. A
// percentage from 0 to 100 in steps of one needs 101 entries, because both ends count.
constexpr ListSpec shock{.count = 101, .suffix = "%"};
// The stored number carries one decimal place without a point: the first entry, 35, reads as 3.5,
// and the row prints it in inches. No shownFirst is given, since the shown digits are those of the
// stored value.
constexpr ListSpec airDam{.count = 16, .first = 35, .form = TextForm::Pattern, .decimals = 1};
// Stored in hundredths of a degree, shown in degrees.
constexpr ListSpec spoiler{.count = 31,
                           .first = 4000,
                           .step = 100,
                           .form = TextForm::Pattern,
                           .shownFirst = 40,
                           .shownStep = 1};
// Runs evenly to both sides of zero: -1500 + 300 * 10 = 1500, with 0 at position 150. Three
// decimals make the ends -1.500 and 1.500. The count must stay odd and the step must divide the
// first value, or zero drops out of the list.
constexpr ListSpec stagger{
    .count = 301, .first = -1500, .step = 10, .form = TextForm::Pattern, .decimals = 3};
// Serves both the left and the rear bias, from 1600 to 1600 + 60 * 5 = 1900. The record leaves two
// bytes for each of these fields (LBS at 116, the next field at 118), so a wider range must still
// fit in 16 bits.
constexpr ListSpec bias{
    .count = 61, .first = 1600, .step = 5, .form = TextForm::Pattern, .minDigits = 4};
// A signed list: -300 + 120 * 5 = 300, with zero at position 60. Its field, CWT, also has two
// bytes before the next one, so negative values have to survive as 16-bit numbers.
constexpr ListSpec crossWeight{.count = 121, .first = -300, .step = 5, .form = TextForm::Pattern};

// These units are for the printout and carry their own column, apart from the column in the row's
// print entry. A shorter word gets a larger column: 28 plus the 7 letters of gallons and 29 plus
// the 6 of inches both come to 35.
constexpr Unit gallons{.text = "gallons", .column = 28};
constexpr Unit inches{.text = "inches", .column = 29};
// Used by two rows whose print columns differ, 25 for the rear spoiler and 24 for the steering
// lock, so moving it shifts the unit on both lines.
constexpr Unit degrees{.text = "degrees", .column = 28};
// Shared by the three weight rows of print section 7. Stagger, in section 6, prints without a
// unit.
constexpr Unit lbs{.text = "lbs", .column = 30};

// One row a setting.
// clang-format off
constexpr Setting settings[] = {
    {.code = "CRF", .field = S::CRF, .list = compound, .group = G::Tyres, .helpTopic = 14,
     .place = {.block = Tyres, .row = 0, .column = 0},
     .print = {.label = "RF Compound:", .column = 25, .section = 1}},
    {.code = "CRR", .field = S::CRR, .list = compound, .group = G::Tyres, .helpTopic = 14,
     .place = {.block = Tyres, .row = 1, .column = 0},
     .print = {.label = "RR Compound:", .column = 25, .section = 1}},
    {.code = "CLR", .field = S::CLR, .list = compound, .group = G::Tyres, .helpTopic = 14,
     .place = {.block = Tyres, .row = 2, .column = 0},
     .print = {.label = "LR Compound:", .column = 25, .section = 1}},
    {.code = "CLF", .field = S::CLF, .list = compound, .group = G::Tyres, .helpTopic = 14,
     .place = {.block = Tyres, .row = 3, .column = 0},
     .print = {.label = "LF Compound:", .column = 25, .section = 1}},
    {.code = "PRF", .field = S::PRF, .list = pressure, .group = G::Tyres, .helpTopic = 16,
     .place = {.block = Tyres, .row = 0, .column = 1},
     .print = {.label = "RF Pressure:", .column = 24, .section = 2, .unit = psi}},
    {.code = "PRR", .field = S::PRR, .list = pressure, .group = G::Tyres, .helpTopic = 16,
     .place = {.block = Tyres, .row = 1, .column = 1},
     .print = {.label = "RR Pressure:", .column = 24, .section = 2, .unit = psi}},
    {.code = "PLR", .field = S::PLR, .list = pressure, .group = G::Tyres, .helpTopic = 16,
     .place = {.block = Tyres, .row = 2, .column = 1},
     .print = {.label = "LR Pressure:", .column = 24, .section = 2, .unit = psi}},
    {.code = "PLF", .field = S::PLF, .list = pressure, .group = G::Tyres, .helpTopic = 16,
     .place = {.block = Tyres, .row = 3, .column = 1},
     .print = {.label = "LF Pressure:", .column = 24, .section = 2, .unit = psi}},
    {.code = "CamRF", .field = S::CamRF, .list = camber, .group = G::Cambers, .helpTopic = 18,
     .place = {.block = Tyres, .row = 0, .column = 2},
     .print = {.label = "RF Camber:", .column = 25, .section = 3}},
    {.code = "CamLF", .field = S::CamLF, .list = camber, .group = G::Cambers, .helpTopic = 18,
     .place = {.block = Tyres, .row = 3, .column = 2},
     .print = {.label = "LF Camber:", .column = 25, .section = 3}},
    {.code = "SRF", .field = S::SRF, .list = shock, .group = G::Shocks, .helpTopic = 20,
     .place = {.block = Tyres, .row = 0, .column = 3},
     .print = {.label = "RF Shock:", .column = 24, .section = 4}},
    {.code = "SRR", .field = S::SRR, .list = shock, .group = G::Shocks, .helpTopic = 20,
     .place = {.block = Tyres, .row = 1, .column = 3},
     .print = {.label = "RR Shock:", .column = 24, .section = 4}},
    {.code = "SLR", .field = S::SLR, .list = shock, .group = G::Shocks, .helpTopic = 20,
     .place = {.block = Tyres, .row = 2, .column = 3},
     .print = {.label = "LR Shock:", .column = 24, .section = 4}},
    {.code = "SLF", .field = S::SLF, .list = shock, .group = G::Shocks, .helpTopic = 20,
     .place = {.block = Tyres, .row = 3, .column = 3},
     .print = {.label = "LF Shock:", .column = 24, .section = 4}},
    {.code = "GAS", .field = S::GAS, .list = fuel, .helpTopic = 38,
     .place = {.block = Lower, .row = 0, .column = 2}, .label = "Fuel (gallons):",
     .print = {.label = "Fuel: ", .column = 24, .section = 5, .unit = gallons}},
    {.code = "FTW", .field = S::FTW, .list = airDam, .group = G::Balance, .helpTopic = 34,
     .place = {.block = Lower, .row = 0, .column = 1}, .label = "Front Air Dam:",
     .print = {.label = "Front Air Dam:", .column = 25, .section = 5, .unit = inches}},
    {.code = "RRW", .field = S::RRW, .list = spoiler, .group = G::Balance, .helpTopic = 36,
     .place = {.block = Lower, .row = 1, .column = 1}, .label = "Rear Spoiler:",
     .print = {.label = "Rear Spoiler: ", .column = 25, .section = 5, .unit = degrees}},
    {.code = "STL", .field = S::STL, .list = steeringLock, .helpTopic = 26,
     .place = {.block = Lower, .row = 1, .column = 2}, .label = "Steering Lock:",
     .print = {.label = "Steering Lock:", .column = 24, .section = 5, .unit = degrees}},
    {.code = "STG", .field = S::STG, .list = stagger, .helpTopic = 24,
     .place = {.block = Lower, .row = 4, .column = 0}, .label = "Stagger:",
     .print = {.label = "Stagger:", .column = 25, .section = 6}},
    {.code = "LBS", .field = S::LBS, .list = bias, .group = G::Balance, .helpTopic = 32,
     .place = {.block = Lower, .row = 3, .column = 2}, .label = "Left Bias:",
     .print = {.label = "Left Bias: ", .column = 25, .section = 7, .unit = lbs}},
    {.code = "RBS", .field = S::RBS, .list = bias, .group = G::Balance, .helpTopic = 30,
     .place = {.block = Lower, .row = 4, .column = 2}, .label = "Rear Bias:",
     .print = {.label = "Rear Bias: ", .column = 25, .section = 7, .unit = lbs}},
    {.code = "CWT", .field = S::CWT, .list = crossWeight, .group = G::Balance, .helpTopic = 28,
     .place = {.block = Lower, .row = 2, .column = 2}, .label = "Cross Weight:",
     .print = {.label = "Cross Weight:", .column = 25, .section = 7, .unit = lbs}},
    {.code = "GR1", .field = S::GR1, .list = gear, .group = G::Gears, .helpTopic = 22,
     .place = {.block = Lower, .row = 0, .column = 0}, .label = "1st Gear:",
     .print = {.label = "1st Gear: ", .column = 25, .section = 8}},
    {.code = "GR2", .field = S::GR2, .list = gear, .group = G::Gears, .helpTopic = 22,
     .place = {.block = Lower, .row = 1, .column = 0}, .label = "2nd Gear:",
     .print = {.label = "2nd Gear: ", .column = 25, .section = 8}},
    {.code = "GR3", .field = S::GR3, .list = gear, .group = G::Gears, .helpTopic = 22,
     .place = {.block = Lower, .row = 2, .column = 0}, .label = "3rd Gear:",
     .print = {.label = "3rd Gear: ", .column = 25, .section = 8}},
    {.code = "GR4", .field = S::GR4, .list = gear, .group = G::Gears, .helpTopic = 22,
     .place = {.block = Lower, .row = 3, .column = 0}, .label = "4th Gear:",
     .print = {.label = "4th Gear: ", .column = 25, .section = 8}},
};
// clang-format on

constexpr setup::WindowNames names{
    .fileMenu = "mnuIcr",
    .toMainButton = "cmdToMainMenu",
    .toMainItem = "mnuToMainMenu",
    .toOtherButton = "cmdToIndyCar",
    .toOtherItem = "mnuToIndyCar",
    .toOtherCaption = "&To IndyCar Editor",
    .printFile2Item = "mnuPrintFile2",
    .helpItem = "mnuNascarHelp",
    .helpCaption = "&Nascar Help",
    .titleLabel = "lblOnlyNcr",
    .line = "Line4",
    .tyreHeadings = {"Tire Compound:", "Pressure:", "RF Camber:", "Shocks:"},
    .lfCamberLabel = "LF Camber:",
    .firstButtonRow = 2,
};

// Runs while compiling, so a table or set of names that soundTable() rejects stops the build
// instead of reaching a window. Both arguments must therefore stay constexpr. When adding a row,
// pick a free place: in the Lower block column 0 holds the gears and stagger in rows 0 to 4,
// column 1 uses rows 0 and 1, and column 2 uses rows 0 to 4.
static_assert(setup::soundTable(settings, names));

} // namespace

// Each call returns the same object, so callers may keep the reference and compare games by
// address.
const setup::Game& game()
{
    // Built on the first call, which the language makes happen once even if several threads arrive
    // together. The settings and names it is given have static storage and last as long as the
    // program. PADO_VERSION has to be a macro for a string literal, since it is joined to its
    // neighbours by the compiler.
    static const setup::Game g{
        .info = {.key = "nascar",
                 .name = "NASCAR Racing",
                 .exeName = "nascar.exe",
                 .iniKey = "NascarPath",
                 .defaultFolder = "C:\\Nascar",
                 .objectSuffix = "Nascar",
                 .tracksWithSetups =
                     [](const QString& folder) {
                         // Fixes the catalogue, so a caller that holds only the game's info can
                         // ask about a folder without knowing which catalogue belongs to it. The
                         // lambda captures nothing and so depends on no object's lifetime.
                         return tracks::tracksWithSetups(tracks::nascarCatalogue, folder);
                     },
                 .start = {.button = "cmdNascar",
                           .caption = "&NASCAR Racing Editor",
                           .item = "mnuNascar",
                           .itemCaption = "&Braxo",
                           .helpTopic = 3}},
        .windowName = "frmNascar",
        .caption = "Braxo - " PADO_VERSION,
        .product = "Braxo",
        .aboutFirstLine = "  Braxo - Version " PADO_VERSION,
        .helpDocument = ":/help/braxo.html",
        .pathTitle = "Cannot find Nascar Path!",
        .pathLine = "Invalid Path specified for Nascar Path!",
        .otherGame = "indycar",
        .settings = settings,
        .catalogue = tracks::nascarCatalogue,
        .names = names,
        .trackHelpTopic = 10,
        .fileHelpTopic = 12,
        .widthTwips = 9495,
        .heightTwips = 6525,
        .printFrame = {.single = {.title = "NASCAR RACING Setting File",
                                  .titleColumn = 27,
                                  .margin = 3,
                                  .blanksAfterTitle = 3,
                                  .blanksAfterTrackHeading = 1,
                                  .blanksAtEnd = 2},
                       .comparison = {.title = "NASCAR RACING Setting File Comparison",
                                      .titleColumn = 20,
                                      .margin = 1,
                                      .blanksAfterTitle = 1,
                                      .blanksAfterTrackHeading = 1,
                                      .blanksAtEnd = 0}},
    };
    return g;
}

} // namespace nascar
