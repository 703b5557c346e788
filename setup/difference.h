#pragma once

#include "setup/setupdocument.h"

#include <optional>
#include <vector>

namespace setup {

// How one setting of a panel stands against the same setting of another.
struct Difference
{
    // The boxes hold different values: different entries, an entry and a value on no list, or
    // two values on no list that are not the same.
    bool differs = false;
    // How far the second panel's entry stands from the first's, in entries of the list; none
    // unless both boxes hold an entry.
    std::optional<int> steps;
};

// Setting by setting, how panel `b` stands against panel `a` (both of one game). A panel that
// holds no setup is compared with nothing: no setting differs against it.
[[nodiscard]] std::vector<Difference> compare(const SetupDocument& a, const SetupDocument& b);
// How many of `differences` differ.
[[nodiscard]] int differingCount(const std::vector<Difference>& differences);

} // namespace setup
