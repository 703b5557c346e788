#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Small helpers for building game folders and files in a temporary folder.
// Checks that a platform::Status is a success, and shows its reason when it is not.
#define QVERIFY_OK(status)                                                                         \
    do {                                                                                           \
        const auto& status_ = (status);                                                            \
        QVERIFY2(status_.ok(), qPrintable(status_.error()));                                       \
    } while (false)

namespace testsupport {

inline QString dataFile(const char* name)
{
    return QStringLiteral(PADO_TEST_DATA "/") + QString::fromLatin1(name);
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray fixture(const char* name)
{
    return readBytes(dataFile(name));
}

// Writing to a file without permission only fails when not running as root.
inline bool permissionsHold()
{
#ifdef Q_OS_UNIX
    return ::geteuid() != 0;
#else
    return true;
#endif
}

} // namespace testsupport
