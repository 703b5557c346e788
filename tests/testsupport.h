#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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

// Runs the current test function (and data row) again in a child process as the ordinary user
// "nobody", for the tests of file permissions, which root passes through. Call it when
// permissionsHold() is false; true when the child passed. The child's output goes to the log.
inline bool passesAsOrdinaryUser()
{
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        function += u':' + QString::fromLatin1(QTest::currentDataTag());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), QDir::tempPath()); // nobody's own does not exist
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"),
                 QCoreApplication::applicationFilePath(), function});
    const bool ran = child.waitForFinished(120000);
    const bool passed = ran && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!passed)
        qWarning("as nobody:\n%s", child.readAll().constData());
    return passed;
}

} // namespace testsupport
