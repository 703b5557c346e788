#pragma once

#include "platform/savefile.h"
#include "platform/status.h"
#include "setup/game.h"
#include "setup/gamelists.h"
#include "setup/settingrecord.h"
#include "setup/valuelist.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace setup {

// A read: whether the file could be read (if not, the panel is as it was), and its length.
struct [[nodiscard]] LoadResult : platform::Status
{
    LoadResult(Status status, qint64 fileSize = 0) : Status(std::move(status)), size(fileSize) {}

    [[nodiscard]] bool isShort() const { return ok() && size < SettingRecord::Size; }

    qint64 size; // the file's length; below 128 the missing bytes were read as 0
};

// The setup one panel of an editor shows, without widgets: the record of the file it shows, the
// value each box holds, which of them are saved, and loading and saving. It says when a value,
// the file or the saved state changes; the panel's boxes, the undo steps and the status line
// follow it.
class SetupDocument : public QObject
{
    Q_OBJECT

public:
    explicit SetupDocument(const Game& game, QObject* parent = nullptr);

    [[nodiscard]] const Game& game() const { return *m_game; }
    [[nodiscard]] int settingCount() const { return m_lists->count(); }
    [[nodiscard]] const ValueList& list(int setting) const { return m_lists->list(setting); }

    // The value a setting's box holds: its entry's value, or a value on no list (the file's own,
    // or one carried from the other panel); none when the box shows nothing. A save writes it.
    [[nodiscard]] std::optional<std::int32_t> value(int setting) const { return m_values[setting]; }
    void setValue(int setting, std::optional<std::int32_t> value);
    // The selected entry of a setting; none when its box holds no entry.
    [[nodiscard]] std::optional<int> position(int setting) const;
    void select(int setting, std::optional<int> position);
    // The shown value, as the box shows it: the selected entry's text, else the off-list value's
    // text, else empty.
    [[nodiscard]] QString shownValue(int setting) const;
    // The shown value of every setting, in the table's order: what a printout shows.
    [[nodiscard]] QStringList shownValues() const;
    // The text of a setting's off-list value: its number, marked as on no list ("511 ?"); empty
    // when it has none.
    [[nodiscard]] QString offListText(int setting) const;
    // The value a box holds that matches none of its entries.
    [[nodiscard]] std::optional<std::int32_t> offListValue(int setting) const;

    // Whether a setting's value differs from what the file shown holds, and how many do (one
    // more for the fields no box shows of a record brought back whole).
    [[nodiscard]] bool isEdited(int setting) const { return m_values[setting] != m_saved[setting]; }
    [[nodiscard]] int editedCount() const;

    [[nodiscard]] const SettingRecord& record() const { return m_record; }
    // The file whose values the panel shows; empty when it shows none.
    [[nodiscard]] const QString& currentFile() const { return m_currentFile; }
    [[nodiscard]] bool showsFile() const { return !m_currentFile.isEmpty(); }
    // Whether the panel holds a whole setup to save: the file it shows, a whole panel copied into
    // it while it showed none, or the setup of a file that has gone.
    [[nodiscard]] bool holdsSetup() const { return showsFile() || m_carried || m_fileGone; }
    // Whether it holds the setup of the file it showed, which has gone (dropFile).
    [[nodiscard]] bool fileGone() const { return m_fileGone; }
    // Whether it holds no setup at all: no file, no whole setup, and no value in any box, as on a
    // track whose folder holds no setup file.
    [[nodiscard]] bool isEmpty() const;
    // The record of a whole panel copied into this one while it shows no file: the fields no box
    // shows come from it. With `carried` false, the record it held before, and no whole setup.
    void setCarriedRecord(const SettingRecord& record, bool carried);

    // A record brought back whole, such as a revision of the file's history: the boxes hold its
    // values (the caller sets them), and a save to the file shown writes it with them in place of
    // what the file holds then, the fields no box shows included. Those fields, where they differ
    // from the file's, count as one unsaved change. A load or a save ends it; none takes it back.
    void setRestoredRecord(std::optional<SettingRecord> record);
    [[nodiscard]] const std::optional<SettingRecord>& restoredRecord() const { return m_restored; }
    // Shows `record` as a whole setup with no file behind it, as read: nothing is unsaved, and
    // Save As writes it.
    void showRecord(const SettingRecord& record);

    // The file shown now lies at `path` (renamed): the panel shows and saves it under that name,
    // its values and unsaved changes as they were.
    void followFile(const QString& path);
    // The file shown is gone (to the trash, or another renamed over it): the panel keeps its
    // values and record, all of them unsaved, as a whole setup with no file behind it.
    void dropFile();

    // initDisplay: reads the file's first 128 bytes, then shows them. An empty path clears every
    // selection and keeps the record. A failed read changes nothing.
    LoadResult initDisplay(const QString& path);

    // A file shown as it is on disk: its first 128 bytes and its length; -1 when it cannot be
    // read.
    struct OnDisk
    {
        QByteArray bytes;
        qint64 size = -1;

        friend bool operator==(const OnDisk&, const OnDisk&) = default;
    };
    // The file shown as the panel loaded or last saved it, and as it is now (128 bytes read).
    [[nodiscard]] const OnDisk& lastRead() const { return m_onDisk; }
    [[nodiscard]] OnDisk onDiskNow() const;
    // Whether the file shown is no longer as the panel loaded or last saved it: its first 128
    // bytes or its length differ, or it cannot be read. Reads 128 bytes; false with no file.
    [[nodiscard]] bool changedOnDisk() const;

    // saveFileAs: writes 128 bytes in place at the start of `path` with one write: the value each
    // box holds, over the file's current bytes when `path` is the file shown (what others wrote
    // to the fields no box shows stays, and a box left on its value of no list takes the file's
    // value now), else over the panel's record (a copy of the file shown). Bytes after 127,
    // owner, mode and links stay; a new file is made whole. On failure the file is as it was
    // unless the result says otherwise. Refused when the panel holds no whole setup. Only a save
    // to the file shown makes the panel's values saved: a copy elsewhere leaves its changes
    // unsaved.
    platform::WriteResult saveFileAs(const QString& path);

    // The record a save to another file would write now.
    [[nodiscard]] SettingRecord recordToSave() const;

Q_SIGNALS:
    // One setting's value changed, and with it whether it is edited: a pick, an undo, a copy.
    void valueChanged(int setting);
    // The document holds another setup: a file read, or none. One signal for every value, the
    // record, the file and the saved state at once.
    void loaded();
    // The file shown has another name, or is gone; the values stay.
    void fileChanged();
    // Which values are saved changed without a load: a save to the file shown, or its file gone.
    void savedChanged();
    // The record behind the values changed, and with it whether the document holds a whole
    // setup: a whole panel copied in, or that copy undone.
    void recordChanged();

private:
    // `record` with the value each box holds; over the file's current bytes (`current`), a box
    // left on a value of no list keeps the record's.
    [[nodiscard]] SettingRecord withShownValues(SettingRecord record, bool current) const;

    const Game* m_game;
    const GameLists* m_lists; // the game's, shared by every panel
    std::vector<std::optional<std::int32_t>> m_values;
    std::vector<std::optional<std::int32_t>> m_saved; // the values the file holds
    SettingRecord m_record;
    std::optional<SettingRecord> m_restored;
    QString m_currentFile;
    OnDisk m_onDisk;
    bool m_carried = false;
    bool m_fileGone = false;
};

// Writes `record` at the start of `path` as a save writes it: in place, bytes after 127 kept, a
// new file made whole.
platform::WriteResult writeSetup(const QString& path, const SettingRecord& record);

} // namespace setup
