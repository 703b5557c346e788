#pragma once

#include "setup/game.h"
#include "setup/settingrecord.h"
#include "setup/valuelist.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

// What the fault tests of setting files on disk share; no windows.
namespace faultsupport {

// `bytes` (128 of them, or fewer read as 0) with a setting's field holding an entry's value.
inline QByteArray withEntry(const setup::Game& game, QByteArray bytes, int setting, int position)
{
    bytes = bytes.leftJustified(setup::SettingRecord::Size, '\0');
    const auto& s = game.settings[setting];
    const std::int32_t value = setup::ValueList(s.list).value(position);
    bytes.replace(s.field.offset, s.field.width(),
                  QByteArray(reinterpret_cast<const char*>(&value), s.field.width()));
    return bytes;
}

// What makes a file itself rather than a copy with its name; all 0 for no file.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    nlink_t links = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

inline FileIdentity identityOf(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino, info.st_uid, info.st_gid, info.st_mode, info.st_nlink};
}

inline char* toString(const FileIdentity& f)
{
    return QTest::toString(QStringLiteral("inode %1, owner %2:%3, mode %4, %5 names")
                               .arg(f.inode)
                               .arg(f.owner)
                               .arg(f.group)
                               .arg(f.mode, 0, 8)
                               .arg(f.links));
}

// A folder made read-only for its lifetime.
class Locked
{
public:
    explicit Locked(QString folder) : m_folder(std::move(folder))
    {
        if (!m_folder.isEmpty())
            QFile::setPermissions(m_folder, ReadOnly);
    }
    ~Locked()
    {
        if (!m_folder.isEmpty())
            QFile::setPermissions(m_folder, ReadOnly | QFileDevice::WriteOwner);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    static constexpr QFileDevice::Permissions ReadOnly =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QString m_folder;
};

// A limit on the length of the files this process writes, for its lifetime (0: none). A write
// past it fails with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        if (bytes == 0)
            return;
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        if (!m_set)
            std::signal(SIGXFSZ, m_signal);
    }
    ~FileSizeLimit()
    {
        if (m_set) {
            ::setrlimit(RLIMIT_FSIZE, &m_old);
            std::signal(SIGXFSZ, m_signal);
        }
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_set = false;
};

// What the system says of an error.
inline QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A small file system of its own that can be filled or made read-only; unmounted when it goes.
// Mounting one is for root.
class SmallDisk
{
public:
    explicit SmallDisk(const QString& where)
        : m_where(QFile::encodeName(where)), m_filler(where + "/filler")
    {
#ifdef Q_OS_LINUX
        m_mounted = ::mount("tmpfs", m_where.constData(), "tmpfs", 0, "size=256k") == 0;
        if (!m_mounted)
            m_error = systemError(errno);
#else
        m_error = "mounting one is done on Linux only";
#endif
    }
    ~SmallDisk()
    {
#ifdef Q_OS_LINUX
        if (m_mounted && ::umount(m_where.constData()) != 0)
            ::umount2(m_where.constData(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool mounted() const
    {
        return m_mounted;
    }
    [[nodiscard]] const QString& error() const
    {
        return m_error;
    }

    // Writes a file until no room is left.
    [[nodiscard]] bool fill() const
    {
        QFile filler(m_filler);
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        return filler.error() != QFileDevice::NoError;
    }
    [[nodiscard]] bool makeRoom() const
    {
        return QFile::remove(m_filler);
    }

    [[nodiscard]] bool makeReadOnly() const
    {
#ifdef Q_OS_LINUX
        return ::mount("tmpfs", m_where.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       "size=256k") == 0;
#else
        return false;
#endif
    }
    [[nodiscard]] bool makeWritable() const
    {
#ifdef Q_OS_LINUX
        return ::mount("tmpfs", m_where.constData(), "tmpfs", MS_REMOUNT, "size=256k") == 0;
#else
        return false;
#endif
    }

private:
    QByteArray m_where;
    QString m_filler;
    QString m_error;
    bool m_mounted = false;
};

} // namespace faultsupport
