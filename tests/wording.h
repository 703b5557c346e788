#pragma once

#include <QStringList>

// Checks the wording of a message's lines: each one a sentence, and `path`, when given, named in
// them exactly once.
#define QVERIFY_WORDING(lines, path)                                                               \
    do {                                                                                           \
        const QString fault_ = testsupport::wordingFault((lines), (path));                         \
        QVERIFY2(fault_.isEmpty(), qPrintable(fault_));                                            \
    } while (false)

namespace testsupport {

// What is wrong with the wording of `lines`; empty when nothing is.
inline QString wordingFault(const QStringList& lines, const QString& path = {})
{
    for (const QString& line : lines) {
        if (!line.endsWith(u'.') && !line.endsWith(u'?') && !line.endsWith(u'!'))
            return QStringLiteral("not a sentence: ") + line;
    }
    const qsizetype named = path.isEmpty() ? 1 : lines.join(u'\n').count(path);
    if (named != 1)
        return QStringLiteral("%1 named %2 times in: %3")
            .arg(path)
            .arg(named)
            .arg(lines.join(u'\n'));
    return {};
}

} // namespace testsupport
