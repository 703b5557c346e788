/*
 * Patches the given settings into the record the file holds at write time: platform::writeHead
 * gets a callback that builds the new bytes from the head it is handed.
 */
#include "setup/setupwrite.h"

#include "platform/filehead.h"

namespace setup {

platform::WriteResult writeSetupValues(const QString& path, const Game& game,
                                       const std::vector<std::optional<std::int32_t>>& values,
                                       const SettingRecord& record)
{
    const auto compose = [&](const platform::FileHead& now) {
        SettingRecord changed =
            now.kind == platform::FileHead::Kind::File ? SettingRecord::decode(now.bytes) : record;
        // Stops at the shorter of the two lists, so a value without a setting is ignored.
        for (std::size_t i = 0; i < values.size() && i < game.settings.size(); ++i) {
            if (values[i])
                changed.set(game.settings[i].field, *values[i]);
        }
        const auto bytes = changed.encode();
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), SettingRecord::Size);
    };
    return platform::writeHead(path, SettingRecord::Size, compose);
}

} // namespace setup
