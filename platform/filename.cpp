#include "platform/filename.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr char16_t EscapeBase = 0xDC00; // + the byte, 0x80 to 0xFF

// The length of the valid UTF-8 sequence at the start of `p`, or 0 when there is none.
int validSequence(const unsigned char* p, qsizetype left)
{
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    char32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    }
    if (length == 0 || left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and points past U+10FFFF are no UTF-8.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return 0;
    return length;
}

// Whether the character at `at` is an escaped byte: the low half of a pair is a character.
[[nodiscard]] bool isEscapeAt(const QString& name, qsizetype at)
{
    const char16_t c = name[at].unicode();
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF &&
           !(at > 0 && QChar::isHighSurrogate(name[at - 1].unicode()));
}

} // namespace

QString fileNameFromBytes(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    QString name;
    qsizetype run = 0; // where the valid bytes not yet added start
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = validSequence(p + at, bytes.size() - at);
        if (length > 0) {
            at += length;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + run, at - run);
        name += QChar(char16_t(EscapeBase + p[at]));
        run = ++at;
    }
    if (run == 0) // valid throughout, as nearly every name is
        return QString::fromUtf8(bytes);
    return name + QString::fromUtf8(bytes.constData() + run, bytes.size() - run);
}

QByteArray fileNameBytes(const QString& name)
{
    QByteArray bytes;
    qsizetype run = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!isEscapeAt(name, at))
            continue;
        bytes += QStringView(name).mid(run, at - run).toUtf8();
        bytes += char(name[at].unicode() - EscapeBase);
        run = at + 1;
    }
    return bytes + QStringView(name).mid(run).toUtf8();
}

QStringList argumentsFromBytes(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc && argv[i]; ++i)
        arguments.append(fileNameFromBytes(argv[i]));
    return arguments;
}

QString absoluteFileName(const QString& name)
{
    if (name.startsWith(u'/'))
        return QDir::cleanPath(name);
    QByteArray folder(4096, '\0');
    const char* current = nullptr;
    while (!(current = ::getcwd(folder.data(), folder.size())) && errno == ERANGE)
        folder.resize(folder.size() * 2);
    // A current folder that is gone leaves the name as it is.
    return QDir::cleanPath(current ? fileNameFromBytes(current) + u'/' + name : name);
}

QString shownFileName(const QString& name)
{
    // Nearly every name holds no escaped byte, nor any character of their range.
    if (std::none_of(name.begin(), name.end(), [](QChar c) {
            return c.unicode() >= EscapeBase + 0x80 && c.unicode() <= EscapeBase + 0xFF;
        }))
        return name;
    QString shown = name;
    for (qsizetype at = 0; at < shown.size(); ++at) {
        if (!isEscapeAt(name, at))
            continue;
        const char16_t byte = name[at].unicode() - EscapeBase;
        shown[at] = byte >= 0xA0 ? QChar(byte) : QChar(QChar::ReplacementCharacter);
    }
    return shown;
}

namespace {

// Calls `take` with the name of each entry of `folder` but "." and ".." whose kind (S_IFREG or
// S_IFDIR, a link followed) is `kind`, until it returns false. False when the folder cannot be
// read.
template <typename Take> bool forEachEntry(const QString& folder, mode_t kind, const Take& take)
{
    DIR* dir = ::opendir(fileNameBytes(folder).constData());
    if (!dir)
        return false;
    const unsigned char type = kind == S_IFDIR ? DT_DIR : DT_REG;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        bool ofKind = entry->d_type == type;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            ofKind =
                ::fstatat(::dirfd(dir), name, &info, 0) == 0 && (info.st_mode & S_IFMT) == kind;
        }
        if (ofKind && !take(name))
            break;
    }
    ::closedir(dir);
    return true;
}

} // namespace

bool forEachVisibleFile(const QString& folder, const std::function<bool(QByteArrayView)>& take)
{
    return forEachEntry(folder, S_IFREG,
                        [&take](const char* name) { return name[0] == '.' || take(name); });
}

bool forEachFolder(const QString& folder, const std::function<bool(QByteArrayView)>& take)
{
    return forEachEntry(folder, S_IFDIR, [&take](const char* name) { return take(name); });
}

} // namespace platform
