/*
 * Holds one panel's setup as a record, the value in each box and the values counted as saved. A
 * load fills all three from the file's first bytes; an edit changes only the box values, and
 * comparing them with the saved ones tells what is edited. A save lays the box values over a base
 * record, which is the file's current bytes, a restored record or the panel's own, and updates the
 * saved state only when it went to the file shown. Members are brought up to date before a signal
 * goes out, so receivers can query the document at once.
 */
#include "setup/setupdocument.h"

#include "platform/filehead.h"
#include "platform/filehistory.h"
#include "platform/filepath.h"
#include "platform/savefile.h"

#include <algorithm>

namespace setup {

using platform::Status;

SetupDocument::SetupDocument(const Game& game, QObject* parent)
    : QObject(parent), m_game(&game), m_lists(&GameLists::of(game))
{
    // Both vectors get one empty entry per setting here and keep that length, since later code
    // indexes them by setting.
    m_values.resize(m_lists->count());
    m_saved.resize(m_lists->count());
}

void SetupDocument::setValue(int setting, std::optional<std::int32_t> value)
{
    m_values[setting] = value;
    Q_EMIT valueChanged(setting);
}

std::optional<int> SetupDocument::position(int setting) const
{
    const auto& v = m_values[setting];
    return v ? list(setting).positionOf(*v) : std::nullopt;
}

void SetupDocument::select(int setting, std::optional<int> position)
{
    const ValueList& l = list(setting);
    // A position outside the list empties the box, just as passing none does.
    const bool onList = position && *position >= 0 && *position < l.count();
    setValue(setting, onList ? std::optional(l.value(*position)) : std::nullopt);
}

QString SetupDocument::shownValue(int setting) const
{
    const auto p = position(setting);
    return p ? list(setting).text(*p) : offListText(setting);
}

QStringList SetupDocument::shownValues() const
{
    QStringList shown;
    for (int i = 0; i < settingCount(); ++i)
        shown.append(shownValue(i));
    return shown;
}

QString SetupDocument::offListText(int setting) const
{
    const auto value = offListValue(setting);
    return value ? list(setting).shownText(*value) : QString();
}

std::optional<std::int32_t> SetupDocument::offListValue(int setting) const
{
    // An empty box has no position either, so it falls through to its own empty value and gives
    // none.
    return position(setting) ? std::nullopt : m_values[setting];
}

int SetupDocument::editedCount() const
{
    int n = 0;
    for (int i = 0; i < settingCount(); ++i)
        n += isEdited(i) ? 1 : 0;
    // Both with the boxes' values, the records differ only where no box shows.
    if (m_restored && withShownValues(*m_restored, false) != withShownValues(m_record, false))
        ++n;
    return n;
}

void SetupDocument::setRestoredRecord(std::optional<SettingRecord> record)
{
    m_restored = std::move(record);
    Q_EMIT recordChanged();
}

void SetupDocument::showRecord(const SettingRecord& record)
{
    m_record = record;
    for (int i = 0; i < settingCount(); ++i)
        m_values[i] = m_record[m_game->settings[i].field];
    // Equal copies make every box count as unedited.
    m_saved = m_values;
    m_currentFile.clear();
    m_onDisk = {};
    m_restored.reset();
    // With no file name set, this flag is what makes holdsSetup() true and lets saveFileAs()
    // accept the record.
    m_carried = true;
    m_fileGone = false;
    Q_EMIT loaded();
}

bool SetupDocument::isEmpty() const
{
    return !holdsSetup() && std::ranges::none_of(m_values, [](const auto& v) { return bool(v); });
}

void SetupDocument::followFile(const QString& path)
{
    // m_onDisk stays as it was, so changedOnDisk() goes on comparing with the last load or save.
    m_currentFile = path;
    Q_EMIT fileChanged();
}

void SetupDocument::dropFile()
{
    // With no saved value to match, each box that holds a value counts as edited; an empty box
    // does not.
    std::fill(m_saved.begin(), m_saved.end(), std::nullopt);
    m_currentFile.clear();
    m_onDisk = {};
    m_fileGone = true;
    Q_EMIT fileChanged();
    Q_EMIT savedChanged();
}

LoadResult SetupDocument::initDisplay(const QString& path)
{
    if (path.isEmpty()) {
        std::fill(m_values.begin(), m_values.end(), std::nullopt);
        m_saved = m_values;
        m_currentFile.clear();
        m_onDisk = {};
        m_restored.reset();
        m_carried = false;
        m_fileGone = false;
        Q_EMIT loaded();
        return Status::success();
    }
    const platform::FileHead head = platform::readHead(path, SettingRecord::Size);
    if (head.kind == platform::FileHead::Kind::Folder)
        return Status::failure(QStringLiteral("it is a folder, not a setting file."));
    // Both failure returns come before the first member is changed, which keeps the panel as it
    // was.
    if (!head.ok())
        return Status(head);

    m_record = SettingRecord::decode(head.bytes);
    for (int i = 0; i < settingCount(); ++i)
        m_values[i] = m_record[m_game->settings[i].field];
    m_saved = m_values;
    m_currentFile = path;
    // The full length is kept beside the leading bytes, so a file that only grew or shrank after
    // them still counts as changed.
    m_onDisk = {head.bytes, head.size};
    m_restored.reset();
    m_carried = false;
    m_fileGone = false;
    Q_EMIT loaded();
    return {Status::success(), head.size};
}

void SetupDocument::setCarriedRecord(const SettingRecord& record, bool carried)
{
    m_record = record;
    m_carried = carried;
    Q_EMIT recordChanged();
}

SetupDocument::OnDisk SetupDocument::onDiskNow() const
{
    if (!showsFile())
        return {};
    const platform::FileHead now = platform::readHead(m_currentFile, SettingRecord::Size);
    // A failed read gives size -1, which differs from the state of a file that was read, so
    // changedOnDisk() reports it.
    return now.ok() ? OnDisk{now.bytes, now.size} : OnDisk{};
}

bool SetupDocument::changedOnDisk() const
{
    return showsFile() && onDiskNow() != m_onDisk;
}

SettingRecord SetupDocument::withShownValues(SettingRecord record, bool current) const
{
    for (int i = 0; i < settingCount(); ++i) {
        // Say a box was loaded with 511, on no list, and not touched, and the file now holds 40:
        // with `current` the record keeps 40, without it 511 is written.
        const bool leftOffList = current && !isEdited(i) && !position(i);
        // An empty box writes nothing, so its field keeps what `record` had.
        if (m_values[i] && !leftOffList)
            record.set(m_game->settings[i].field, *m_values[i]);
    }
    return record;
}

SettingRecord SetupDocument::recordToSave() const
{
    return withShownValues(m_restored.value_or(m_record), false);
}

platform::WriteResult SetupDocument::saveFileAs(const QString& path)
{
    if (!holdsSetup())
        return Status::failure(
            QStringLiteral("This panel shows no setting file, so there is nothing to save."));
    if (path.isEmpty())
        return Status::failure(QStringLiteral("no file name was given"));

    // The file shown keeps what others wrote to it since: the fields no box shows, and those
    // whose box was left on a value of no list. Another file becomes a copy of the one shown.
    const bool shown = platform::sameFile(path, m_currentFile);
    // Both are filled in by compose during the write and read again afterwards, so the panel ends
    // up with exactly what was written.
    SettingRecord record;
    QByteArray content;
    const auto compose = [&](const platform::FileHead& now) {
        // A restored record wins over the file's current bytes; without an existing file at the
        // path there is nothing to merge with, so recordToSave() is used.
        const bool current = shown && now.kind == platform::FileHead::Kind::File && !m_restored;
        record = current ? withShownValues(SettingRecord::decode(now.bytes), true) : recordToSave();
        const auto bytes = record.encode();
        content = QByteArray(reinterpret_cast<const char*>(bytes.data()), SettingRecord::Size);
        return content;
    };
    // A new file's history starts from the file shown.
    if (!shown)
        platform::tellStartedFrom(path, m_currentFile);
    platform::WriteResult written = platform::writeHead(path, SettingRecord::Size, compose);
    if (!written.ok())
        return written;

    // Written to the file shown, the panel's values are saved; a copy elsewhere leaves its
    // changes as unsaved as they were.
    if (!shown)
        return written;
    // Reached only after a successful write to the file shown; a failed one returns earlier with
    // edits and restored record intact.
    m_record = record;
    m_restored.reset();
    for (int i = 0; i < settingCount(); ++i) {
        // Each box holds what was written: one left on a value of no list, the file's own.
        if (m_values[i])
            m_values[i] = record[m_game->settings[i].field];
    }
    // Has to follow the loop, so that values taken over from the file count as saved too.
    m_saved = m_values;
    m_onDisk = {content, written.size};
    Q_EMIT savedChanged();
    return written;
}

// Ignores the bytes it is handed: unlike saveFileAs(), nothing of the file's current fields is
// merged in.
platform::WriteResult writeSetup(const QString& path, const SettingRecord& record)
{
    const auto bytes = record.encode();
    const QByteArray content(reinterpret_cast<const char*>(bytes.data()), SettingRecord::Size);
    return platform::writeHead(path, SettingRecord::Size,
                               [&content](const platform::FileHead&) { return content; });
}

} // namespace setup
