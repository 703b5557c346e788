#include "setup/stepsapart.h"

#include <cstdlib>

namespace setup {

StepsApart stepsApart(const std::vector<Difference>& differences)
{
    StepsApart out;
    for (const Difference& d : differences) {
        if (!d.differs)
            continue;
        if (d.steps)
            out.steps += std::abs(*d.steps);
        else
            ++out.leftOut;
    }
    return out;
}

} // namespace setup
