/*
 * Compares two panels setting by setting and counts the settings that differ.
 */
#include "setup/difference.h"

#include <algorithm>

namespace setup {

std::vector<Difference> compare(const SetupDocument& a, const SetupDocument& b)
{
    std::vector<Difference> out(a.settingCount());
    // The result keeps an entry for each setting, none differing.
    if (a.isEmpty() || b.isEmpty())
        return out;
    for (int i = 0; i < a.settingCount(); ++i) {
        const auto one = a.position(i);
        const auto two = b.position(i);
        out[i].differs = a.value(i) != b.value(i);
        // Entry 3 against entry 5 gives 2, the other way round -2.
        if (one && two)
            out[i].steps = *two - *one;
    }
    return out;
}

int differingCount(const std::vector<Difference>& differences)
{
    return int(std::ranges::count_if(differences, &Difference::differs));
}

} // namespace setup
