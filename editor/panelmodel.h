#pragma once

#include "editor/game.h"
#include "editor/settingrecord.h"
#include "editor/valuelist.h"
#include "platform/status.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace editor {

// A read: whether the file could be read (if not, the panel is as it was), and its length.
struct [[nodiscard]] LoadResult : platform::Status
{
    LoadResult(Status status, qint64 fileSize = 0) : Status(std::move(status)), size(fileSize) {}

    [[nodiscard]] bool isShort() const { return ok() && size < SettingRecord::Size; }

    qint64 size; // the file's length; below 128 the missing bytes were read as 0
};

// One panel of an editor, without widgets: the record of the file it shows, the value each
// box holds, and loading and saving.
class PanelModel
{
public:
    explicit PanelModel(const Game& game);

    [[nodiscard]] const Game& game() const { return *m_game; }
    [[nodiscard]] int settingCount() const { return static_cast<int>(m_lists.size()); }
    [[nodiscard]] const ValueList& list(int setting) const { return m_lists[setting]; }

    // The value a setting's box holds: its entry's value, or a value on no list (the file's own,
    // or one carried from the other panel); none when the box shows nothing. A save writes it.
    [[nodiscard]] std::optional<std::int32_t> value(int setting) const { return m_values[setting]; }
    void setValue(int setting, std::optional<std::int32_t> value) { m_values[setting] = value; }
    // The selected entry of a setting; none when its box holds no entry.
    [[nodiscard]] std::optional<int> position(int setting) const;
    void select(int setting, std::optional<int> position);
    // The shown value, as the box shows it: the selected entry's text, else the off-list value's
    // text, else empty.
    [[nodiscard]] QString shownValue(int setting) const;
    // The text of a setting's off-list value: its number, marked as on no list ("511 ?"); empty
    // when it has none.
    [[nodiscard]] QString offListText(int setting) const;
    // The value a box holds that matches none of its entries.
    [[nodiscard]] std::optional<std::int32_t> offListValue(int setting) const;

    // Whether a setting's value differs from what the file shown holds, and how many do.
    [[nodiscard]] bool isEdited(int setting) const { return m_values[setting] != m_saved[setting]; }
    [[nodiscard]] int editedCount() const;

    [[nodiscard]] const SettingRecord& record() const { return m_record; }
    // The file whose values the panel shows; empty when it shows none.
    [[nodiscard]] const QString& currentFile() const { return m_currentFile; }
    [[nodiscard]] bool showsFile() const { return !m_currentFile.isEmpty(); }

    // The file shown now lies at `path` (renamed): the panel shows and saves it under that name,
    // its values and unsaved changes as they were.
    void followFile(const QString& path) { m_currentFile = path; }
    // The file shown is gone (to the trash): the panel keeps its values and record, all of them
    // unsaved, and shows no file.
    void dropFile();

    // initDisplay: reads the whole file, then shows it. An empty path clears every selection and
    // keeps the record. A failed read changes nothing.
    LoadResult initDisplay(const QString& path);

    // saveFileAs: writes the 128-byte record at the start of `path`, each shown field as its box
    // holds it.
    // An existing file keeps its bytes after 127. Everything is collected before the target is
    // touched, and a failure leaves it as it was. Refused when the panel shows no file.
    platform::Status saveFileAs(const QString& path);

    // The record a save would write now.
    [[nodiscard]] SettingRecord recordToSave() const;

private:
    const Game* m_game;
    std::vector<ValueList> m_lists;
    std::vector<std::optional<std::int32_t>> m_values;
    std::vector<std::optional<std::int32_t>> m_saved; // the values the file holds
    SettingRecord m_record;
    QString m_currentFile;
};

} // namespace editor
