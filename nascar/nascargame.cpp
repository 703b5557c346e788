#include "nascar/nascargame.h"

#include "editor/gametable.h"
#include "nascar/nascarsetting.h"
#include "platform/version.h"
#include "tracks/nascarcatalogue.h"
#include "tracks/tracklist.h"

namespace nascar {
namespace {

using namespace editor::table;
using editor::ListSpec;
using editor::Setting;
using editor::TextForm;
using G = editor::Group;
using S = NascarSetting;

constexpr ListSpec pressure{31, 30, 1, TextForm::NumberText, 30, 1};
constexpr ListSpec fuel{22, 100, 100, TextForm::NumberText, 1, 1};
constexpr ListSpec shock{101, 0, 1, TextForm::NumberText, 0, 1, 0, 1, "%"};
constexpr ListSpec airDam{16, 35, 1, TextForm::Pattern, 35, 1, 1};
constexpr ListSpec spoiler{31, 4000, 100, TextForm::Pattern, 40, 1};
constexpr ListSpec stagger{301, -1500, 10, TextForm::Pattern, -1500, 10, 3};
constexpr ListSpec bias{61, 1600, 5, TextForm::Pattern, 1600, 5, 0, 4};
constexpr ListSpec crossWeight{121, -300, 5, TextForm::Pattern, -300, 5};

// One row a setting.
// clang-format off
constexpr Setting settings[] = {
    {"CRF", S::CRF, compound, 14, tyre(0, 0), "", row("RF Compound:", 25, 1), G::Tyres},
    {"CRR", S::CRR, compound, 14, tyre(1, 0), "", row("RR Compound:", 25, 1), G::Tyres},
    {"CLR", S::CLR, compound, 14, tyre(2, 0), "", row("LR Compound:", 25, 1), G::Tyres},
    {"CLF", S::CLF, compound, 14, tyre(3, 0), "", row("LF Compound:", 25, 1), G::Tyres},
    {"PRF", S::PRF, pressure, 16, tyre(0, 1), "", row("RF Pressure:", 24, 2, psi), G::Tyres},
    {"PRR", S::PRR, pressure, 16, tyre(1, 1), "", row("RR Pressure:", 24, 2, psi), G::Tyres},
    {"PLR", S::PLR, pressure, 16, tyre(2, 1), "", row("LR Pressure:", 24, 2, psi), G::Tyres},
    {"PLF", S::PLF, pressure, 16, tyre(3, 1), "", row("LF Pressure:", 24, 2, psi), G::Tyres},
    {"CamRF", S::CamRF, camber, 18, tyre(0, 2), "", row("RF Camber:", 25, 3), G::Cambers},
    {"CamLF", S::CamLF, camber, 18, tyre(3, 2), "", row("LF Camber:", 25, 3), G::Cambers},
    {"SRF", S::SRF, shock, 20, tyre(0, 3), "", row("RF Shock:", 24, 4), G::Shocks},
    {"SRR", S::SRR, shock, 20, tyre(1, 3), "", row("RR Shock:", 24, 4), G::Shocks},
    {"SLR", S::SLR, shock, 20, tyre(2, 3), "", row("LR Shock:", 24, 4), G::Shocks},
    {"SLF", S::SLF, shock, 20, tyre(3, 3), "", row("LF Shock:", 24, 4), G::Shocks},
    {"GAS", S::GAS, fuel, 38, lower(0, 2), "Fuel (gallons):",
     row("Fuel: ", 24, 5, {"gallons", 28}), G::None},
    {"FTW", S::FTW, airDam, 34, lower(0, 1), "Front Air Dam:",
     row("Front Air Dam:", 25, 5, {"inches", 29}), G::Balance},
    {"RRW", S::RRW, spoiler, 36, lower(1, 1), "Rear Spoiler:",
     row("Rear Spoiler: ", 25, 5, {"degrees", 28}), G::Balance},
    {"STL", S::STL, steeringLock, 26, lower(1, 2), "Steering Lock:",
     row("Steering Lock:", 24, 5, {"degrees", 28}), G::None},
    {"STG", S::STG, stagger, 24, lower(4, 0), "Stagger:", row("Stagger:", 25, 6), G::None},
    {"LBS", S::LBS, bias, 32, lower(3, 2), "Left Bias:",
     row("Left Bias: ", 25, 7, {"lbs", 30}), G::Balance},
    {"RBS", S::RBS, bias, 30, lower(4, 2), "Rear Bias:",
     row("Rear Bias: ", 25, 7, {"lbs", 30}), G::Balance},
    {"CWT", S::CWT, crossWeight, 28, lower(2, 2), "Cross Weight:",
     row("Cross Weight:", 25, 7, {"lbs", 30}), G::Balance},
    {"GR1", S::GR1, gear, 22, lower(0, 0), "1st Gear:", row("1st Gear: ", 25, 8), G::Gears},
    {"GR2", S::GR2, gear, 22, lower(1, 0), "2nd Gear:", row("2nd Gear: ", 25, 8), G::Gears},
    {"GR3", S::GR3, gear, 22, lower(2, 0), "3rd Gear:", row("3rd Gear: ", 25, 8), G::Gears},
    {"GR4", S::GR4, gear, 22, lower(3, 0), "4th Gear:", row("4th Gear: ", 25, 8), G::Gears},
};
// clang-format on

constexpr editor::WindowNames names{
    "mnuIcr",        "cmdToMainMenu",
    "mnuToMainMenu", "cmdToIndyCar",
    "mnuToIndyCar",  "&To IndyCar Editor",
    "mnuPrintFile2", "mnuNascarHelp",
    "&Nascar Help",  "lblOnlyNcr",
    "Line4",         {"Tire Compound:", "Pressure:", "RF Camber:", "Shocks:"},
    "LF Camber:",    2,
};

} // namespace

const editor::Game& game()
{
    static const editor::Game g{
        .info = {.key = "nascar",
                 .name = "NASCAR Racing",
                 .exeName = "nascar.exe",
                 .iniKey = "NascarPath",
                 .defaultFolder = "C:\\Nascar",
                 .objectSuffix = "Nascar",
                 .tracksWithSetups =
                     [](const QString& folder) {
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
