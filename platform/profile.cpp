#include "platform/profile.h"

#include "platform/filekind.h"
#include "platform/fileops.h"
#include "platform/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace platform {
namespace {

// The text of `bytes` without its byte order mark, if any; `bom` says whether there was one.
QString decode(const QByteArray& bytes, bool* latin1, bool* bom = nullptr)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    *latin1 = utf8.hasError();
    if (*latin1)
        text = QString::fromLatin1(bytes);
    // The decoder leaves out a byte order mark of UTF-8 itself.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (bom)
        *bom = !*latin1 && bytes.startsWith("\xef\xbb\xbf");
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

// `line` (a key line, its line end and all) with its value made `value`: the key as spelt, the
// blanks around the value, enclosing quotes and the line end stay.
QString withValue(const QString& line, const QString& value)
{
    qsizetype start = line.indexOf(u'=') + 1;
    qsizetype end = line.size();
    while (end > start && line[end - 1].isSpace())
        --end;
    while (start < end && line[start].isSpace())
        ++start;
    const QString old = line.mid(start, end - start);
    if (unquote(old) != old) {
        ++start;
        --end;
    }
    return line.left(start) + value + line.mid(end);
}

} // namespace

Profile Profile::fromBytes(const QByteArray& bytes)
{
    Profile p;
    const QString text = decode(bytes, &p.m_latin1, &p.m_bom);
    if (text.contains(QStringLiteral("\r\n")))
        p.m_newline = QStringLiteral("\r\n");
    // Each line keeps its own line end, and the last one its lack of one.
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype newline = text.indexOf(u'\n', start);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        p.m_lines.append(text.mid(start, end - start));
        start = end;
    }
    return p;
}

void Profile::insertLine(qsizetype at, const QString& text)
{
    // A line after the last one: that one ends first.
    if (at > 0 && at == m_lines.size() && !m_lines.back().endsWith(u'\n'))
        m_lines.back() += m_newline;
    m_lines.insert(at, text + m_newline);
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
            insertLine(m_lines.size(), QString());
        insertLine(m_lines.size(), u'[' + section + u']');
        insertLine(m_lines.size(), line);
        return true;
    }
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (isKeyLine(m_lines[i], key, nullptr)) {
            m_lines[i] = withValue(m_lines[i], value);
            return true;
        }
    }
    // After the section's last non-blank line, so a blank line before the next section stays.
    qsizetype at = end;
    while (at > header + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    insertLine(at, line);
    return true;
}

QByteArray Profile::toBytes() const
{
    QString text = m_bom ? QString(QChar(0xFEFF)) : QString();
    for (const QString& line : m_lines)
        text += line;
    if (m_latin1) {
        // Latin-1 as read, unless a value written since needs more, or the bytes would then
        // read back as UTF-8.
        const QByteArray bytes = text.toLatin1();
        bool latin1 = false;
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
    ProfileRead read = readProfile(file);
    if (!read.ok())
        return read;
    Profile& profile = read.profile;
    for (const ProfileEntry& e : entries) {
        if (!profile.setValue(section, e.key, e.value))
            return Status::failure(
                QStringLiteral("\"%1\" in section \"%2\" cannot be written as a profile entry.")
                    .arg(e.key, section));
    }
    // An existing file stays the player's: a link stays a link, its owner and mode stay.
    return read.missing ? replaceFile(file, profile.toBytes())
                        : rewriteFile(file, profile.toBytes());
}

} // namespace platform
