#include "editor/panelmodel.h"

#include "platform/filehead.h"
#include "platform/savefile.h"

namespace editor {

using platform::Status;

namespace {

SettingRecord recordOf(const QByteArray& bytes)
{
    return SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

} // namespace

PanelModel::PanelModel(const Game& game) : m_game(&game)
{
    m_lists.reserve(game.settings.size());
    for (const Setting& s : game.settings)
        m_lists.emplace_back(s.list);
    m_positions.resize(m_lists.size());
    m_saved.resize(m_lists.size());
}

void PanelModel::select(int setting, std::optional<int> position)
{
    if (position && (*position < 0 || *position >= m_lists[setting].count()))
        position.reset();
    m_positions[setting] = position;
}

QString PanelModel::shownValue(int setting) const
{
    const auto& p = m_positions[setting];
    return p ? m_lists[setting].text(*p) : QString();
}

std::optional<std::int32_t> PanelModel::offListValue(int setting) const
{
    if (!showsFile() || m_positions[setting])
        return std::nullopt;
    const std::int32_t value = m_record[m_game->settings[setting].field];
    // After a save the record may hold an entry's value that the box no longer shows.
    if (m_lists[setting].positionOf(value))
        return std::nullopt;
    return value;
}

int PanelModel::editedCount() const
{
    int n = 0;
    for (int i = 0; i < settingCount(); ++i)
        n += isEdited(i) ? 1 : 0;
    return n;
}

LoadResult PanelModel::initDisplay(const QString& path)
{
    if (path.isEmpty()) {
        std::fill(m_positions.begin(), m_positions.end(), std::nullopt);
        m_saved = m_positions;
        m_currentFile.clear();
        m_onDisk = {};
        return Status::success();
    }
    const platform::FileHead head = platform::readHead(path, SettingRecord::Size);
    if (head.kind == platform::FileHead::Kind::Folder)
        return Status::failure(QStringLiteral("it is a folder, not a setting file."));
    if (!head.ok())
        return Status(head);

    m_record = recordOf(head.bytes);
    for (int i = 0; i < settingCount(); ++i)
        m_positions[i] = m_lists[i].positionOf(m_record[m_game->settings[i].field]);
    m_saved = m_positions;
    m_currentFile = path;
    m_onDisk = {head.bytes, head.size};
    return {Status::success(), head.size};
}

bool PanelModel::changedOnDisk() const
{
    if (!showsFile())
        return false;
    const platform::FileHead now = platform::readHead(m_currentFile, SettingRecord::Size);
    return !now.ok() || now.bytes != m_onDisk.bytes || now.size != m_onDisk.size;
}

SettingRecord PanelModel::withShownValues(SettingRecord record) const
{
    for (int i = 0; i < settingCount(); ++i) {
        if (m_positions[i])
            record.set(m_game->settings[i].field, m_lists[i].value(*m_positions[i]));
    }
    return record;
}

SettingRecord PanelModel::recordToSave() const
{
    return withShownValues(m_record);
}

platform::WriteResult PanelModel::saveFileAs(const QString& path)
{
    if (!showsFile())
        return Status::failure(
            QStringLiteral("This panel shows no setting file, so there is nothing to save."));
    if (path.isEmpty())
        return Status::failure(QStringLiteral("No file name was given."));

    // The file shown keeps what others wrote to it since: the fields no box shows, and those
    // whose box shows a value of no list. Another file becomes a copy of the one shown.
    const bool shown = platform::sameFile(path, m_currentFile);
    SettingRecord record;
    QByteArray content;
    const auto compose = [&](const platform::FileHead& now) {
        const bool current = shown && now.kind == platform::FileHead::Kind::File;
        record = withShownValues(current ? recordOf(now.bytes) : m_record);
        const auto bytes = record.encode();
        content = QByteArray(reinterpret_cast<const char*>(bytes.data()), SettingRecord::Size);
        return content;
    };
    platform::WriteResult written = platform::writeHead(path, SettingRecord::Size, compose);
    if (!written.ok())
        return written;

    m_record = record;
    m_saved = m_positions;
    if (shown)
        m_onDisk = {content, written.size};
    return written;
}

} // namespace editor
