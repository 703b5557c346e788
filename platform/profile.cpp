/*
 * Reads and edits INI text as a list of lines, not a parsed table, so a change touches only the
 * line it concerns. Lookups and edits find a section's header, then its end, then the first
 * matching key between them. The file functions add a size-limited read and a whole-file
 * replacement; a write has to read successfully first, since the new content is built from the old
 * lines.
 */
#include "platform/profile.h"

#include "platform/filekind.h"
#include "platform/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace platform {
namespace {

QString decode(const QByteArray& bytes, bool* latin1)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    *latin1 = utf8.hasError();
    if (*latin1)
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The section name of a "[name]" line, or a null string for any other line.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return {};
    return t.mid(1, close - 1).trimmed();
}

bool isKeyLine(const QString& line, const QString& key, QString* value)
{
    // Only the first "=" divides the line, so "a=b=c" is key "a" with value "b=c".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.trimmed().startsWith(u';'))
        return false;
    if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

// Whether one line holds the entry and reads as it: a line break would start another line, a "]" in
// the section or a "=" in the key would end the name early, and a key beginning with ";" or "["
// would make a comment or a section.
bool oneLineHolds(const QString& section, const QString& key, const QString& value)
{
    // Trimmed because isKeyLine() trims too: a key " ;x" would still read back as a comment.
    const QString start = key.trimmed().left(1);
    const QString all = section + key + value;
    return !all.contains(u'\n') && !all.contains(u'\r') && !section.contains(u']') &&
           !key.contains(u'=') && start != u";" && start != u"[";
}

QString unquote(const QString& value)
{
    // The size check keeps a lone quote from counting as both ends. Trimming came before this, so
    // blanks inside the quotes survive.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

Profile Profile::fromBytes(const QByteArray& bytes)
{
    Profile p;
    QString text = decode(bytes, &p.m_latin1);
    if (text.contains(QStringLiteral("\r\n")))
        p.m_newline = QStringLiteral("\r\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty()) {
        p.m_lines = text.split(u'\n');
        // A final line break leaves an empty piece: "a\nb\n" splits into three, of which two are
        // lines. toBytes() ends every line, so keeping the third would add a blank line at each
        // save.
        if (p.m_lines.back().isEmpty())
            p.m_lines.removeLast();
    }
    return p;
}

qsizetype Profile::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString name = sectionName(m_lines[i]);
        // Without the null check an empty section name would match the first line that is no
        // header, as null and empty strings compare equal.
        if (!name.isNull() && name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype Profile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < m_lines.size() && sectionName(m_lines[i]).isNull())
        ++i;
    return i;
}

QString Profile::value(const QString& section, const QString& key, const QString& fallback) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return fallback;
    const qsizetype end = sectionEnd(header);
    QString value;
    for (qsizetype i = header + 1; i < end; ++i) {
        if (isKeyLine(m_lines[i], key, &value))
            return unquote(value);
    }
    return fallback;
}

bool Profile::setValue(const QString& section, const QString& key, const QString& value)
{
    if (!oneLineHolds(section, key, value))
        return false;
    const QString line = key + u'=' + value;
    qsizetype header = findSection(section);
    if (header < 0) {
        if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + section + u']');
        m_lines.append(line);
        return true;
    }
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        // The first match is replaced, the same one value() finds, so a repeated key reads back
        // the new value.
        if (isKeyLine(m_lines[i], key, nullptr)) {
            m_lines[i] = line;
            return true;
        }
    }
    // After the section's last non-blank line, so a blank line before the next section stays.
    qsizetype at = end;
    // With "[A]", "x=1", "", "[B]" the section ends at 3 and the new key goes in at 2. The bound
    // keeps it below the header when the section is all blank.
    while (at > header + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
    return true;
}

QByteArray Profile::toBytes() const
{
    QString text;
    for (const QString& line : m_lines)
        text += line + m_newline;
    if (m_latin1) {
        // Latin-1 as read, unless a value written since needs more, or the bytes would then
        // read back as UTF-8.
        const QByteArray bytes = text.toLatin1();
        bool latin1 = false;
        // Characters outside Latin-1 are lost in toLatin1(), so the comparison fails for them. It
        // also fails for "Ã©", whose bytes C3 A9 would read back as "é".
        if (decode(bytes, &latin1) == text)
            return bytes;
    }
    return text.toUtf8();
}

ProfileRead readProfile(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists()) {
        ProfileRead missing(Status::success());
        missing.missing = true;
        return missing;
    }
    // Checked before the open, because opening a pipe for reading would wait for a writer.
    if (Status kind = regularOrMissing(file); !kind.ok()) {
        ProfileRead refused(kind);
        refused.refused = !info.isDir(); // a folder is a file that cannot be opened
        return refused;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Status::failure(f.errorString());
    // One byte more than allowed tells a file that is too large, whatever size it claims.
    const QByteArray bytes = f.read(MaxProfileBytes + 1);
    // A partial read must not pass as the whole profile: writeProfileString() would then save the
    // file without its remaining lines.
    if (f.error() != QFileDevice::NoError)
        return Status::failure(f.errorString());
    if (bytes.size() > MaxProfileBytes) {
        ProfileRead refused(
            Status::failure(QStringLiteral("it is larger than %1 MiB, too large for an INI file")
                                .arg(MaxProfileBytes / (1024 * 1024))));
        refused.refused = true;
        return refused;
    }
    return {Status::success(), Profile::fromBytes(bytes)};
}

QString readProfileString(const QString& file, const QString& section, const QString& key,
                          const QString& fallback)
{
    return readProfile(file).profile.value(section, key, fallback);
}

Status writeProfileString(const QString& file, const QString& section, const QString& key,
                          const QString& value)
{
    return writeProfileString(file, section, {{key, value}});
}

Status writeProfileString(const QString& file, const QString& section,
                          const QList<ProfileEntry>& entries)
{
    // A missing file reads as a success with no lines, so the entries start a new one.
    ProfileRead read = readProfile(file);
    if (!read.ok())
        return read;
    Profile& profile = read.profile;
    for (const ProfileEntry& e : entries) {
        // Returning here leaves the file untouched, as earlier entries changed only the copy in
        // memory.
        if (!profile.setValue(section, e.key, e.value))
            return Status::failure(
                QStringLiteral("\"%1\" in section \"%2\" cannot be written as a profile entry.")
                    .arg(e.key, section));
    }
    return replaceFile(file, profile.toBytes());
}

} // namespace platform
