// Saves one setup file again and again, keeping its history as a program's save does, for the
// tests that stop it at any moment or run two at once.
//   historydriver DATA FILE COUNT PROGRAM [writers]
//       FILE holds "TAG n" (the rest of its 128 bytes 0); each save keeps the bytes found, writes
//       "TAG n+1" and keeps them as written by PROGRAM (braxo, torvek, pado or pado-stg). Saves
//       COUNT times, or for ever for 0, the history in the folder DATA. Writes "saving" as it
//       starts. With "writers", each save is a save of the programs: a write in place under the
//       writers' lock, which tells the history installed.
// Exits non-zero with the reason when a read, a write or a call of the history fails.

#include "history/keeper.h"
#include "history/store.h"
#include "platform/savefile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

int fail(const char* what, const platform::Status& status)
{
    std::fprintf(stderr, "historydriver: %s: %s\n", what, qPrintable(status.error()));
    return 1;
}

history::Program programNamed(const QString& name)
{
    for (auto p : {history::Program::Pado, history::Program::Braxo, history::Program::Torvek,
                   history::Program::PadoStg}) {
        if (history::programName(p) == name)
            return p;
    }
    return history::Program::Other;
}

// "TAG n" gives "TAG n+1", in 128 bytes.
QByteArray nextState(const QByteArray& bytes)
{
    const QList<QByteArray> parts = bytes.left(bytes.indexOf('\0')).split(' ');
    const QByteArray next = parts.value(0) + ' ' + QByteArray::number(parts.value(1).toInt() + 1);
    return next.leftJustified(128, '\0');
}

int save(history::Store& store, const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return fail("read", platform::Status::failure(f.errorString()));
    const QByteArray found = f.readAll();
    f.close();
    if (const auto kept = store.keepFound(file, found); !kept.ok())
        return fail("keep found", kept);
    const QByteArray next = nextState(found);
    if (const auto written = platform::replaceFile(file, next); !written.ok())
        return fail("write", written);
    if (const auto kept = store.keepWritten(file, next); !kept.ok())
        return fail("keep written", kept);
    return 0;
}

// A save as the programs make it: the writer tells the history.
int saveAsWriters(history::Keeper& keeper, const QString& file)
{
    const platform::WriteResult written = platform::writeHead(
        file, 128, [](const platform::FileHead& now) { return nextState(now.bytes); });
    if (!written.ok())
        return fail("write", written);
    if (!keeper.problem().isEmpty())
        return fail("keep", platform::Status::failure(keeper.problem()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool writers = argc == 6 && QByteArray(argv[5]) == "writers";
    if (argc != 5 && !writers) {
        std::fputs("usage: historydriver DATA FILE COUNT PROGRAM [writers]\n", stderr);
        return 2;
    }
    const history::Program program = programNamed(QString::fromLocal8Bit(argv[4]));
    const QString data = QString::fromLocal8Bit(argv[1]);
    history::Keeper keeper(program, data);
    keeper.install();
    history::Store& store = keeper.store();
    const QString file = QString::fromLocal8Bit(argv[2]);
    const int count = QByteArray(argv[3]).toInt();
    std::puts("saving");
    std::fflush(stdout);
    for (int i = 0; count == 0 || i < count; ++i) {
        if (const int failed = writers ? saveAsWriters(keeper, file) : save(store, file))
            return failed;
    }
    return 0;
}
