#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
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

// Root may read and write any file whatever its permissions say, and may mount file systems.
inline bool runningAsRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

// A case about permissions means nothing to root. As root, this runs the current test case
// again in a child process as the user "nobody" (through setpriv) and fails unless it passed
// there: true, and the caller returns. False for an ordinary user, who runs the case itself.
inline bool ranAsOrdinaryUser()
{
    if (!runningAsRoot())
        return false;
#ifdef Q_OS_UNIX
    QString testCase = QString::fromLatin1(QTest::currentTestFunction());
    const QByteArray tag = QTest::currentDataTag();
    if (!tag.isEmpty())
        testCase += u':' + QString::fromLocal8Bit(tag);
    QTemporaryDir home; // the user's own: the program may keep settings there
    const uid_t nobody = 65534;
    if (!home.isValid() ||
        ::chown(QFile::encodeName(home.path()).constData(), nobody, nobody) != 0) {
        QTest::qFail("no home folder for the user nobody", __FILE__, __LINE__);
        return true;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME")); // root's
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=%1").arg(nobody), QStringLiteral("--regid=%1").arg(nobody),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"),
                 QCoreApplication::applicationFilePath(), testCase});
    const bool finished = child.waitForFinished(10 * 60 * 1000);
    const QByteArray output = child.readAll();
    // A case that skipped itself there did not run.
    const QByteArray passed = QByteArray("::") + QTest::currentTestFunction() +
                              (tag.isEmpty() ? QByteArray("()") : "(" + tag + ")");
    bool ran = false;
    for (const QByteArray& line : output.split('\n'))
        ran = ran || (line.startsWith("PASS   : ") && line.endsWith(passed));
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !ran)
        QTest::qFail(("as the user nobody:\n" + output).constData(), __FILE__, __LINE__);
#endif
    return true;
}

} // namespace testsupport

// Returns from the test function once the case has run as an ordinary user (see above).
#define RUN_AS_ORDINARY_USER()                                                                     \
    do {                                                                                           \
        if (testsupport::ranAsOrdinaryUser())                                                      \
            return;                                                                                \
    } while (false)
