#pragma once

#include "platform/status.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace platform {

// A Windows profile (INI) file: "[Section]" lines and "key=value" lines. Section and key names
// match without regard to case, values come back trimmed and without enclosing quotes, and a write
// changes one value and keeps every other byte of the file as it was: the key as spelt, each line's
// own line end (none after the last line included), a byte order mark.
// Not QSettings: it reads "\" as an escape (C:\Games), matches keys by case and rewrites the file.
class Profile
{
public:
    // Parses profile text. Bytes that are not UTF-8 are taken as Latin-1.
    [[nodiscard]] static Profile fromBytes(const QByteArray& bytes);

    // The value of `key` in `section`, or `fallback` when either is missing.
    [[nodiscard]] QString value(const QString& section, const QString& key,
                                const QString& fallback = {}) const;
    // Sets `key` in `section`, adding the key at the end of the section and the section at the end
    // of the file when missing. Refused, changing nothing, when the entry would not read back: a
    // line break anywhere, "]" in the section, "=" in the key, or a key beginning with ";" or "[".
    [[nodiscard]] bool setValue(const QString& section, const QString& key, const QString& value);

    [[nodiscard]] QByteArray toBytes() const;

private:
    [[nodiscard]] qsizetype findSection(const QString& section) const;
    [[nodiscard]] qsizetype sectionEnd(qsizetype header) const;
    // Puts a line before line `at`, with the line end of the file's new lines.
    void insertLine(qsizetype at, const QString& text);

    QStringList m_lines;                      // each with its own line end
    QString m_newline = QStringLiteral("\n"); // of the lines added
    bool m_latin1 = false;                    // written back as it was read
    bool m_bom = false;
};

// The most a profile file may hold. The INI files of these programs hold a few paths, well under a
// kilobyte; a file larger than this is no profile of theirs, and reading it all would only spend
// memory (a link to /dev/zero never ends).
inline constexpr qint64 MaxProfileBytes = 1024 * 1024;

// A profile file as read: empty and with no error when missing; otherwise the reason it could not
// be read.
struct [[nodiscard]] ProfileRead : Status
{
    ProfileRead(Status status, Profile read = {})
        : Status(std::move(status)), profile(std::move(read))
    {}

    Profile profile;
    bool missing = false;
    // Not opened at all: a pipe, a device or a socket (or a link to one), or larger than
    // MaxProfileBytes. Its content is not known, as if it were missing, but it is there.
    bool refused = false;
};

// Reads a profile file, never waiting on a pipe and never more than MaxProfileBytes.
[[nodiscard]] ProfileRead readProfile(const QString& file);

// GetPrivateProfileString: the value, or `fallback` for a missing file, section or key, and for a
// file that cannot be read.
[[nodiscard]] QString readProfileString(const QString& file, const QString& section,
                                        const QString& key, const QString& fallback);

// WritePrivateProfileString: creates the file when missing. An existing file is written as it
// was found (platform/fileops.h, rewriteFile()): through a link the file it names, its owner and
// mode kept, replaced at once by a new file; one that cannot be read is left as it is.
Status writeProfileString(const QString& file, const QString& section, const QString& key,
                          const QString& value);

// Several keys of one section in one replacement of the file: all of them are written, or none.
struct ProfileEntry
{
    QString key;
    QString value;
};
Status writeProfileString(const QString& file, const QString& section,
                          const QList<ProfileEntry>& entries);

} // namespace platform
