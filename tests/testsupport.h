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

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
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

// A temporary folder that goes with everything in it: QTemporaryDir leaves a file behind whose name
// is not UTF-8, and the tests make such names on purpose.
class TemporaryDir : public QTemporaryDir
{
public:
    using QTemporaryDir::QTemporaryDir;
    TemporaryDir(const TemporaryDir&) = delete;
    TemporaryDir& operator=(const TemporaryDir&) = delete;
    ~TemporaryDir()
    {
        if (!isValid())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(path()).toStdString(), ignored);
    }
};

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

// A named pipe at `path`, as mkfifo makes it; false where there are none.
inline bool makePipe(const QString& path)
{
#ifdef Q_OS_UNIX
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

inline bool isPipe(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat s
    {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 && S_ISFIFO(s.st_mode);
#else
    Q_UNUSED(path);
    return false;
#endif
}

// Ends the test program, failing it, when the scope it guards is not left within `seconds` or the
// program grows beyond a gigabyte of memory: a call that must return at once (a pipe no one writes
// to, a link to /dev/zero) then fails the run instead of hanging it or taking all memory.
class Watchdog
{
public:
    explicit Watchdog(const char* what, int seconds = 60)
        : m_thread([this, what, seconds] { watch(what, seconds); })
    {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    static constexpr long long MaxResidentBytes = 1LL << 30;

    static long long residentBytes()
    {
#ifdef Q_OS_LINUX
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (statm.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> pages = statm.readAll().split(' ');
            if (pages.size() > 1)
                return pages[1].toLongLong() * ::sysconf(_SC_PAGESIZE);
        }
#endif
        return 0;
    }

    void watch(const char* what, int seconds)
    {
        using namespace std::chrono;
        const auto end = steady_clock::now() + std::chrono::seconds(seconds);
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, milliseconds(20), [this] { return m_done; })) {
            if (steady_clock::now() > end)
                qFatal("%s did not return within %d seconds", what, seconds);
            if (residentBytes() > MaxResidentBytes)
                qFatal("%s took more than a gigabyte of memory", what);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread; // last: it starts once the rest is made
};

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
    TemporaryDir home; // the user's own: the program may keep settings there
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
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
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
