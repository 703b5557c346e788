#pragma once

#include "platform/savefile.h"
#include "setup/game.h"
#include "setup/settingrecord.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace setup {

// Writes `values` (by setting of `game`; none leaves a setting as it is) into the setup file at
// `path` as it is when written, under the writers' lock: every other field keeps what the last
// writer wrote, and bytes after 127, owner, mode and links stay. A file that is gone by then is
// made anew from `record` with the values set.
platform::WriteResult writeSetupValues(const QString& path, const Game& game,
                                       const std::vector<std::optional<std::int32_t>>& values,
                                       const SettingRecord& record);

} // namespace setup
