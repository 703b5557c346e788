// Any command line of pado-stg, with any setup file and any text or JSON, in a game folder or
// outside one: it must not crash or hang, exit 0, 1 or 2, and change nothing but the setup file,
// and that only when it succeeds: the first 128 bytes, its tail kept. What the writes keep goes
// to a history of its own.
//
// The input: a byte that picks the folder, a byte N and N bytes of the setup file race.stg, then
// pieces parted by NUL bytes: the text (the file text.txt and standard input), then the
// arguments. Arguments hold no "/", so only the files of the scratch folder are reached.
#include "platform/filename.h"
#include "stg/stgtool.h"
#include "tests/soak/soaksupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void write(const QString& path, const QByteArray& bytes);

// Made once a run: a game folder of NASCAR Racing with a track, and a folder of no game.
const QTemporaryDir& folder()
{
    static const QTemporaryDir dir(soak::scratchFolder() + QStringLiteral("/pado-fuzz-XXXXXX"));
    // The history of setups that the writes keep, beside the folders the runs look at.
    static const QTemporaryDir data(soak::scratchFolder() +
                                    QStringLiteral("/pado-fuzz-data-XXXXXX"));
    static const bool made = dir.isValid() && data.isValid() &&
                             qputenv("XDG_DATA_HOME", QFile::encodeName(data.path())) &&
                             QDir().mkpath(dir.filePath(QStringLiteral("nascar/tracks/atlanta"))) &&
                             QDir().mkpath(dir.filePath(QStringLiteral("downloads")));
    require(made, "temporary folders");
    return dir;
}

QString place(bool inGame)
{
    write(folder().filePath(QStringLiteral("nascar/NASCAR.EXE")), "MZ");
    return folder().filePath(inGame ? QStringLiteral("nascar/tracks/atlanta")
                                    : QStringLiteral("downloads"));
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes) == bytes.size() && file.flush(),
            "scratch file");
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the folder holds: each name and its bytes.
QStringList contents(const QDir& dir)
{
    QStringList all;
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        all << name + u'=' + QString::fromLatin1(read(dir.filePath(name)).toHex());
    return all;
}

// The text as standard input, from its start.
void feedStandardInput(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    require(fd >= 0 && ::dup2(fd, STDIN_FILENO) == STDIN_FILENO, "standard input");
    ::close(fd);
}

void checkRun(const QDir& dir, const QStringList& arguments)
{
    const QByteArray setup = read(dir.filePath(QStringLiteral("race.stg")));
    const QStringList before = contents(dir);
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int code = stg::runStgTool(arguments, out, err);
    require(code >= 0 && code <= 2, "the exit code is 0, 1 or 2");
    require(code != 2 || outText.isEmpty(), "a command that fails so prints nothing");
    const QByteArray now = read(dir.filePath(QStringLiteral("race.stg")));
    if (now == setup) {
        require(contents(dir) == before, "nothing else is written");
        return;
    }
    require(code == 0, "a setup is changed only by a command that succeeds");
    require(now.size() == std::max<qsizetype>(setup.size(), 128), "the length is kept");
    require(now.mid(128) == setup.mid(128), "the bytes after 127 are kept");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size < std::size_t(2) + data[1])
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    const QByteArray setup(bytes + 2, data[1]);
    const QList<QByteArray> pieces =
        QByteArray(bytes + 2 + data[1], qsizetype(size - 2 - data[1])).split('\0');
    if (pieces.size() < 2 || pieces.size() > 12)
        return 0;
    QStringList arguments;
    for (const QByteArray& piece : pieces.mid(1)) {
        if (piece.contains('/'))
            return 0;
        arguments << platform::fileNameFromBytes(piece);
    }
    const QDir dir(place(data[0] & 1));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
    write(dir.filePath(QStringLiteral("text.txt")), pieces[0]);
    write(dir.filePath(QStringLiteral("race.stg")), setup);
    feedStandardInput(dir.filePath(QStringLiteral("text.txt")));
    // The arguments name files of the scratch folder; libFuzzer's own paths are of the first.
    static const int first = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    require(first >= 0 && QDir::setCurrent(dir.path()), "current folder");
    checkRun(dir, arguments);
    require(::fchdir(first) == 0, "the first current folder");
    return 0;
}
