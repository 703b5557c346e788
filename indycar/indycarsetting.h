#pragma once

#include "setup/settingrecord.h"

namespace indycar {

// The 38 fields of an IndyCar Racing II setting file, by the names the game's record gives them.
// The record itself is an setup::SettingRecord; these name its fields.
struct IndyCarSetting
{
    using Field = setup::Field;
    static constexpr Field CRF{0}, PRF{4}, CRR{8}, PRR{12}, CLR{16}, PLR{20}, CLF{24}, PLF{28};
    static constexpr Field GAS{32}, FTW{36}, RRW{40}, STG{44};
    static constexpr Field CamRF{48}, CamRR{52}, CamLR{56}, CamLF{60};
    static constexpr Field SRF{64}, SRR{68}, SLR{72}, SLF{76};
    static constexpr Field GR1{80}, GR2{84}, GR3{88}, GR4{92}, GR5{96}, GR6{100};
    static constexpr Field ARF{104}, STL{106}, ARR{108}, Word110{110}, BST{112}, BRK{114};
    static constexpr Field Word116{116}, Word118{118}, Word120{120}, Word122{122};
    static constexpr Field Word124{124}, Word126{126};
};

} // namespace indycar
