/*
 * Tests names against the DOS 8.3 form and cuts others down to it. Both public functions split at
 * the last dot and share one character test and the same lengths, so a non-empty result of
 * nearestDosName() passes isDosName().
 */
#include "platform/dosname.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int BaseLength = 8;
constexpr int ExtensionLength = 3;

bool allowed(QChar c)
{
    // The dot is not in this set, so "a.b.stg" is refused: its base is "a.b".
    static const QString punctuation = QStringLiteral("_-!#$%&'()@^{}~");
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
           punctuation.contains(c);
}

QString allowedOnly(QStringView part, int length)
{
    QString kept;
    for (QChar c : part) {
        if (kept.size() == length)
            break;
        if (allowed(c))
            kept += c;
    }
    return kept;
}

bool allAllowed(QStringView part, int length)
{
    return part.size() <= length && std::all_of(part.begin(), part.end(), allowed);
}

} // namespace

bool isDosName(const QString& name)
{
    const auto dot = name.lastIndexOf(u'.');
    const QStringView base = dot < 0 ? QStringView(name) : QStringView(name).left(dot);
    const QStringView extension = dot < 0 ? QStringView() : QStringView(name).mid(dot + 1);
    // A dot must be followed by an extension, so "RACE." fails while "RACE" passes.
    return !base.isEmpty() && allAllowed(base, BaseLength) && (dot < 0 || !extension.isEmpty()) &&
           allAllowed(extension, ExtensionLength);
}

QString nearestDosName(const QString& name)
{
    const auto dot = name.lastIndexOf(u'.');
    const QString base =
        allowedOnly(dot < 0 ? QStringView(name) : QStringView(name).left(dot), BaseLength);
    if (base.isEmpty())
        return {};
    const QString extension =
        dot < 0 ? QString() : allowedOnly(QStringView(name).mid(dot + 1), ExtensionLength);
    // "my long name.stg2" becomes "mylongna.stg"; with no extension character kept, the dot goes
    // too.
    return extension.isEmpty() ? base : base + u'.' + extension;
}

} // namespace platform
