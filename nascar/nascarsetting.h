#pragma once

#include "setup/settingrecord.h"

namespace nascar {

// The 38 fields of a NASCAR Racing setting file, by the names the game's record gives them.
// The record itself is an setup::SettingRecord; these name its fields.
struct NascarSetting
{
    using Field = setup::Field;
    static constexpr Field CRF{0}, PRF{4}, CRR{8}, PRR{12}, CLR{16}, PLR{20}, CLF{24}, PLF{28};
    static constexpr Field GAS{32}, FTW{36}, RRW{40}, STG{44}, CamRF{48}, Long52{52}, Long56{56};
    static constexpr Field CamLF{60}, SRF{64}, SRR{68}, SLR{72}, SLF{76};
    static constexpr Field GR1{80}, GR2{84}, GR3{88}, GR4{92}, Long96{96}, Long100{100};
    static constexpr Field Word104{104}, STL{106}, Word108{108}, Word110{110}, Word112{112};
    static constexpr Field Word114{114}, LBS{116}, Word118{118}, CWT{120}, Word122{122};
    static constexpr Field RBS{124}, Word126{126};
};

} // namespace nascar
