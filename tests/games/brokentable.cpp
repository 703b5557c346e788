// Never built by default: the test "brokentable" builds it and expects the build to stop.
#include "editor/tablecheck.h"

namespace {

constexpr editor::ListSpec list{.count = 2};

constexpr editor::Setting settings[] = {
    {.code = "ONE",
     .field = {0},
     .list = list,
     .helpTopic = 1,
     .place = {editor::Block::Tyres, 0, 0},
     .print = {.label = "One:", .column = 25, .section = 1}},
    {.code = "ONE",
     .field = {4},
     .list = list,
     .helpTopic = 1,
     .place = {editor::Block::Tyres, 1, 0},
     .print = {.label = "Two:", .column = 25, .section = 1}},
};

constexpr editor::WindowNames names{.tyreHeadings = {}, .firstButtonRow = 2};

static_assert(editor::soundTable(settings, names));

} // namespace
