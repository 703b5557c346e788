#include "indycar/indycargame.h"

#include "editor/gametable.h"
#include "indycar/indycarsetting.h"
#include "platform/version.h"
#include "tracks/indycarcatalogue.h"
#include "tracks/tracklist.h"

namespace indycar {
namespace {

using namespace editor::table;
using editor::ListSpec;
using editor::Setting;
using editor::TextForm;
using G = editor::Group;
using S = IndyCarSetting;

constexpr ListSpec pressure{23, 23, 1, TextForm::NumberText, 23, 1};
constexpr ListSpec shock{21, 0, 5, TextForm::NumberText, 0, 5, 0, 1, "%"};
constexpr ListSpec fuel{41, 0, 100, TextForm::NumberText, 0, 1};
constexpr ListSpec wing{76, 300, 20, TextForm::Pattern, 300, 20, 2};
constexpr ListSpec stagger{21, -1000, 100, TextForm::Pattern, -1000, 100, 3};
constexpr ListSpec boost{9, 0, 1, TextForm::NumberText, 1, 1}; // shown one above the stored level
constexpr ListSpec brakeBias{8, 0, 1, TextForm::NumberText, 0, 1};
constexpr ListSpec antiRoll{8, 1, 1, TextForm::NumberText, 1, 1};

// One row a setting.
// clang-format off
constexpr Setting settings[] = {
    {"CRF", S::CRF, compound, 15, tyre(0, 0), "", row("RF Compound:", 25, 1), G::Tyres},
    {"CRR", S::CRR, compound, 15, tyre(1, 0), "", row("RR Compound:", 25, 1), G::Tyres},
    {"CLR", S::CLR, compound, 15, tyre(2, 0), "", row("LR Compound:", 25, 1), G::Tyres},
    {"CLF", S::CLF, compound, 15, tyre(3, 0), "", row("LF Compound:", 25, 1), G::Tyres},
    {"PRF", S::PRF, pressure, 17, tyre(0, 1), "", row("RF Pressure:", 24, 2, psi), G::Tyres},
    {"PRR", S::PRR, pressure, 17, tyre(1, 1), "", row("RR Pressure:", 24, 2, psi), G::Tyres},
    {"PLR", S::PLR, pressure, 17, tyre(2, 1), "", row("LR Pressure:", 24, 2, psi), G::Tyres},
    {"PLF", S::PLF, pressure, 17, tyre(3, 1), "", row("LF Pressure:", 24, 2, psi), G::Tyres},
    {"CamRF", S::CamRF, camber, 19, tyre(0, 2), "", row("RF Camber:", 25, 3), G::Cambers},
    {"CamRR", S::CamRR, camber, 19, tyre(1, 2), "", row("RR Camber:", 25, 3), G::Cambers},
    {"CamLR", S::CamLR, camber, 19, tyre(2, 2), "", row("LR Camber:", 25, 3), G::Cambers},
    {"CamLF", S::CamLF, camber, 19, tyre(3, 2), "", row("LF Camber:", 25, 3), G::Cambers},
    {"SRF", S::SRF, shock, 21, tyre(0, 3), "", row("RF Shock:", 24, 4), G::Shocks},
    {"SRR", S::SRR, shock, 21, tyre(1, 3), "", row("RR Shock:", 24, 4), G::Shocks},
    {"SLR", S::SLR, shock, 21, tyre(2, 3), "", row("LR Shock:", 24, 4), G::Shocks},
    {"SLF", S::SLF, shock, 21, tyre(3, 3), "", row("LF Shock:", 24, 4), G::Shocks},
    // The single printouts put the units of these two one column nearer than the comparison.
    {"GAS", S::GAS, fuel, 37, lower(0, 2), "Fuel (gallons):",
     split("Fuel:", 24, {"gallons", 27}, {"gallons", 28}, 5, 5), G::None},
    {"STL", S::STL, steeringLock, 27, lower(1, 2), "Steering Lock:",
     split("Steering Lock:", 24, {"degrees", 27}, {"degrees", 28}, 5, 5), G::None},
    // The wings close group 5 of the comparison but open group 6 of the single printouts.
    {"FTW", S::FTW, wing, 33, lower(0, 1), "Front Wing:",
     split("Front Wing:", 25, none, none, 6, 5), G::Balance},
    {"RRW", S::RRW, wing, 35, lower(1, 1), "Rear Wing:",
     split("Rear Wing:", 25, none, none, 6, 5), G::Balance},
    {"STG", S::STG, stagger, 25, lower(2, 1), "Stagger:", row("Stagger:", 25, 6), G::None},
    {"ARF", S::ARF, antiRoll, 39, lower(4, 2), "Front Anti-Roll Bar:",
     row("Front Anti-Roll:", 24, 7), G::Balance},
    {"ARR", S::ARR, antiRoll, 41, lower(5, 2), "Rear Anti-Roll Bar:",
     row("Rear Anti-Roll:", 24, 7), G::Balance},
    {"BRK", S::BRK, brakeBias, 31, lower(3, 2), "Brake Bias:",
     row("Brake Bias:", 24, 7), G::Balance},
    {"BST", S::BST, boost, 29, lower(2, 2), "Boost Level:", row("Boost:", 24, 7), G::Balance},
    {"GR1", S::GR1, gear, 23, lower(0, 0), "1st Gear:", row("1st Gear: ", 24, 8), G::Gears},
    {"GR2", S::GR2, gear, 23, lower(1, 0), "2nd Gear:", row("2nd Gear: ", 25, 8), G::Gears},
    {"GR3", S::GR3, gear, 23, lower(2, 0), "3rd Gear:", row("3rd Gear: ", 25, 8), G::Gears},
    {"GR4", S::GR4, gear, 23, lower(3, 0), "4th Gear:", row("4th Gear: ", 25, 8), G::Gears},
    {"GR5", S::GR5, gear, 23, lower(4, 0), "5th Gear:", row("5th Gear: ", 25, 8), G::Gears},
    {"GR6", S::GR6, gear, 23, lower(5, 0), "6th Gear:", row("6th Gear: ", 25, 8), G::Gears},
};
// clang-format on

constexpr editor::WindowNames names{
    "mnuicr",        "cmdMainMenu",
    "mnuToMenu",     "cmdNascar",
    "mnuNascar",     "&To Nascar Editor",
    "mnuPrint2",     "mnuIndycarHlp",
    "&Indycar Help", "lblOnlyIcr",
    "Line5",         {" Tire Compound:", "Pressure:", "Camber:", "Shocks:"},
    nullptr,         3,
};

} // namespace

const editor::Game& game()
{
    static const editor::Game g{
        .info = {.key = "indycar",
                 .name = "IndyCar Racing II",
                 .exeName = "indycar.exe",
                 .iniKey = "IndyCarIIPath",
                 .defaultFolder = "C:\\ICR2",
                 .objectSuffix = "IndyCar",
                 .tracksWithSetups =
                     [](const QString& folder) {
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
    return g;
}

} // namespace indycar
