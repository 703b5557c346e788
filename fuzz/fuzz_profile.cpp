// Any bytes as a profile file, and any section, key and value written into it: no crash, the
// value reads back, in memory and from the bytes written, and every other key keeps its value.
#include "platform/profile.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

using platform::Profile;

// Names the section, key and value of the failing input.
void require(bool condition, const char* what, const QStringList& names)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s:", what);
        for (const QString& n : names)
            std::fprintf(stderr, " \"%s\"", n.toUtf8().toPercentEncoding(" ").constData());
        std::fprintf(stderr, "\n");
        std::abort();
    }
}

QString text(FuzzedDataProvider& provider)
{
    return QString::fromStdString(provider.ConsumeRandomLengthString(24));
}

bool hasAny(const QString& s, const char* chars)
{
    for (const char* c = chars; *c; ++c) {
        if (s.contains(QLatin1Char(*c)))
            return true;
    }
    return false;
}

// A value that reads back as written: values are trimmed and lose enclosing quotes.
bool storableValue(const QString& value)
{
    if (value.isEmpty())
        return true;
    return value.trimmed() == value && !hasAny(value.left(1) + value.right(1), "\"'");
}

using Name = QPair<QString, QString>;

// Every section and key name the text might hold, found without the reader's help; names that
// are not keys read as missing before and after, which is as good.
QList<Name> namesIn(const QByteArray& bytes)
{
    QList<Name> names;
    for (const bool latin1 : {false, true}) {
        QString section;
        for (const QByteArray& raw : bytes.split('\n')) {
            QString line = (latin1 ? QString::fromLatin1(raw) : QString::fromUtf8(raw)).trimmed();
            while (line.startsWith(QChar(0xFEFF)))
                line.remove(0, 1);
            const auto close = line.indexOf(QLatin1Char(']'));
            if (line.startsWith(QLatin1Char('[')) && close > 0)
                section = line.mid(1, close - 1).trimmed();
            else if (const auto eq = line.indexOf(QLatin1Char('=')); eq >= 0)
                names.append({section, line.left(eq).trimmed()});
        }
    }
    return names;
}

bool sameName(const Name& a, const QString& section, const QString& key)
{
    return a.first.compare(section.trimmed(), Qt::CaseInsensitive) == 0 &&
           a.second.compare(key.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const QString section = text(provider);
    const QString key = text(provider);
    const QString value = text(provider);
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    const Profile before = Profile::fromBytes(bytes);
    Profile profile = before;
    const bool set = profile.setValue(section, key, value);
    const Profile reread = Profile::fromBytes(profile.toBytes());

    const QString missing = QStringLiteral("\x01missing");
    const QStringList names{section, key, value};
    // Lines that read as something else: refused.
    const bool fits = !hasAny(section + key + value, "\r\n") && !hasAny(section, "]") &&
                      !hasAny(key, "=") && !hasAny(key.trimmed().left(1), ";[");
    require(set == fits, "refused when it cannot read back", names);
    if (!set)
        require(profile.toBytes() == before.toBytes(), "a refused write changes nothing", names);
    else if (storableValue(value)) {
        require(profile.value(section, key, missing) == value, "the value reads back", names);
        require(reread.value(section, key, missing) == value, "the value reads back from bytes",
                names);
    }
    for (const Name& name : namesIn(bytes)) {
        if (sameName(name, section, key))
            continue;
        const QString was = before.value(name.first, name.second, missing);
        const QStringList other = names + QStringList{name.first, name.second, was};
        require(profile.value(name.first, name.second, missing) == was, "other keys keep values",
                other);
        require(reread.value(name.first, name.second, missing) == was,
                "other keys keep values in the bytes", other);
    }
    return 0;
}
