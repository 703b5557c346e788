/*
 * Keeps the values of one panel's boxes beside a baseline of saved values, and moves them between
 * memory and a setting file. Loading decodes the record and fills both from it; a box counts as
 * edited while its value and its baseline differ. Saving lays the values over the record and makes
 * the result the new baseline. One index serves the game's settings, the lists, the values and the
 * baseline, and it is not checked, so callers must stay below settingCount().
 */
#include "editor/panelmodel.h"

#include "platform/savefile.h"

#include <QFile>
#include <QFileInfo>

namespace editor {

using platform::Status;

// Only a pointer to `game` is kept, so it must outlive the panel.
PanelModel::PanelModel(const Game& game) : m_game(&game)
{
    m_lists.reserve(game.settings.size());
    for (const Setting& s : game.settings)
        m_lists.emplace_back(s.list);
    m_values.resize(m_lists.size());
    m_saved.resize(m_lists.size());
}

std::optional<int> PanelModel::position(int setting) const
{
    const auto& v = m_values[setting];
    return v ? m_lists[setting].positionOf(*v) : std::nullopt;
}

void PanelModel::select(int setting, std::optional<int> position)
{
    const ValueList& list = m_lists[setting];
    // A list of five entries takes positions 0 to 4; -1, 5 or no position at all empties the box.
    const bool onList = position && *position >= 0 && *position < list.count();
    m_values[setting] = onList ? std::optional(list.value(*position)) : std::nullopt;
}

QString PanelModel::shownValue(int setting) const
{
    const auto p = position(setting);
    return p ? m_lists[setting].text(*p) : offListText(setting);
}

QString PanelModel::offListText(int setting) const
{
    const auto value = offListValue(setting);
    return value ? m_lists[setting].shownText(*value) : QString();
}

std::optional<std::int32_t> PanelModel::offListValue(int setting) const
{
    return position(setting) ? std::nullopt : m_values[setting];
}

int PanelModel::editedCount() const
{
    int n = 0;
    for (int i = 0; i < settingCount(); ++i)
        n += isEdited(i) ? 1 : 0;
    return n;
}

void PanelModel::dropFile()
{
    // With the baseline empty, each box that holds a value counts as edited, while an empty box
    // does not.
    std::fill(m_saved.begin(), m_saved.end(), std::nullopt);
    m_currentFile.clear();
}

LoadResult PanelModel::initDisplay(const QString& path)
{
    if (path.isEmpty()) {
        std::fill(m_values.begin(), m_values.end(), std::nullopt);
        m_saved = m_values;
        m_currentFile.clear();
        return Status::success();
    }
    const QFileInfo info(path);
    if (info.isDir())
        return Status::failure(QStringLiteral("it is a folder, not a setting file."));
    // Opening a pipe would wait for a writer for ever, and a device holds no setting file.
    if (info.exists() && !info.isFile())
        return Status::failure(QStringLiteral("it is not a regular file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(file.errorString());
    const QByteArray bytes = file.read(SettingRecord::Size);
    if (file.error() != QFileDevice::NoError)
        return Status::failure(file.errorString());
    // Some system files report a length of 0 yet yield bytes, so the count of bytes read is the
    // least the length can be.
    const qint64 size = std::max<qint64>(file.size(), bytes.size());

    // The failures have all returned by now, so a failed read leaves the panel's values, record
    // and path as they were.
    m_record = SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
    for (int i = 0; i < settingCount(); ++i)
        m_values[i] = m_record[m_game->settings[i].field];
    m_saved = m_values;
    m_currentFile = path;
    return {Status::success(), size};
}

SettingRecord PanelModel::recordToSave() const
{
    SettingRecord record = m_record;
    for (int i = 0; i < settingCount(); ++i) {
        // An empty box leaves its field as the record has it, just as fields with no setting keep
        // theirs.
        if (m_values[i])
            record.set(m_game->settings[i].field, *m_values[i]);
    }
    return record;
}

Status PanelModel::saveFileAs(const QString& path)
{
    if (!showsFile())
        return Status::failure(
            QStringLiteral("This panel shows no setting file, so there is nothing to save."));
    if (path.isEmpty())
        return Status::failure(QStringLiteral("No file name was given."));

    const SettingRecord record = recordToSave();
    const auto bytes = record.encode();
    QByteArray content(reinterpret_cast<const char*>(bytes.data()), SettingRecord::Size);

    const QFileInfo target(path);
    if (target.isDir())
        return Status::failure(QStringLiteral("it is a folder."));
    // A save replaces the target, which must not happen to a device or a pipe.
    if (target.exists() && !target.isFile())
        return Status::failure(QStringLiteral("it is not a regular file."));
    if (target.exists()) {
        // Whatever the file holds after the record is the game's: keep it.
        QFile existing(path);
        if (!existing.open(QIODevice::ReadOnly))
            return Status::failure(existing.errorString());
        // A 200-byte file gives its last 72 bytes to the new content, which is again 200 long; a
        // file of 128 bytes or fewer has no tail and ends up at 128.
        if (existing.size() > SettingRecord::Size) {
            if (!existing.seek(SettingRecord::Size))
                return Status::failure(existing.errorString());
            const QByteArray tail = existing.readAll();
            // readAll returns what it got even when it fails, so without this check a partial tail
            // would be written and the rest lost.
            if (existing.error() != QFileDevice::NoError)
                return Status::failure(existing.errorString());
            content += tail;
        }
    }

    // A writable file in a folder that is not: write it in place, tail included.
    if (Status written = platform::replaceFile(path, content, true); !written.ok())
        return written;

    // The baseline moves only after the write has succeeded; after a failure the edits still count
    // as unsaved.
    m_record = record;
    m_saved = m_values;
    return Status::success();
}

} // namespace editor
