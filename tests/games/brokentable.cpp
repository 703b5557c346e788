// Never built by default: the test "brokentable" builds it and expects the build to stop.
#include "setup/tablecheck.h"

namespace {

constexpr setup::ListSpec list{.count = 2};

constexpr setup::Setting settings[] = {
    {.code = "ONE",
     .field = {0},
     .list = list,
     .helpTopic = 1,
     .place = {setup::Block::Tyres, 0, 0},
     .print = {.label = "One:", .column = 25, .section = 1}},
    {.code = "ONE",
     .field = {4},
     .list = list,
     .helpTopic = 1,
     .place = {setup::Block::Tyres, 1, 0},
     .print = {.label = "Two:", .column = 25, .section = 1}},
};

constexpr setup::WindowNames names{.tyreHeadings = {}, .firstButtonRow = 2};

static_assert(setup::soundTable(settings, names));

} // namespace
