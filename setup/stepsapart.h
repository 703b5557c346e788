#pragma once

#include "setup/difference.h"

#include <vector>

namespace setup {

// How many list steps apart two setups are in all: each differing setting counts the entries
// between its two boxes. A setting that differs with a value on no list, or beside a box that
// holds nothing (a panel without a setup), counts no steps and is left out.
struct StepsApart
{
    int steps = 0;
    int leftOut = 0; // differing settings that count no steps

    // Counts one setting.
    void add(const Difference& d);

    friend bool operator==(const StepsApart&, const StepsApart&) = default;
};

[[nodiscard]] StepsApart stepsApart(const std::vector<Difference>& differences);

} // namespace setup
