/*
 * Sums the distances of differing settings by magnitude, so +2 and -3 give 5, and tallies those
 * without one.
 */
#include "setup/stepsapart.h"

#include <cstdlib>

namespace setup {

void StepsApart::add(const Difference& d)
{
    if (!d.differs)
        return;
    if (d.steps)
        steps += std::abs(*d.steps);
    else
        ++leftOut;
}

StepsApart stepsApart(const std::vector<Difference>& differences)
{
    StepsApart out;
    for (const Difference& d : differences)
        out.add(d);
    return out;
}

} // namespace setup
