// Saves setting files until it is killed, for the tests of saves stopped at any moment.
//   savedriver loop FOLDER [nameless|temporary]
//       saves FOLDER/a.stg over itself for ever, its first gear flipped between the first two
//       entries each time; with a way of making new files, FOLDER/c.stg is also removed and
//       made anew, in turn. Writes "saving" as it starts.
//   savedriver once FILE
//       puts the first gear of FILE on its first entry and saves it.
// Exits non-zero with the reason when a load or a save fails.

#include "nascar/nascargame.h"
#include "platform/savefile.h"
#include "setup/setupdocument.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

int fail(const QString& what, const platform::Status& status)
{
    std::fprintf(stderr, "savedriver: %s: %s\n", qPrintable(what), qPrintable(status.error()));
    return 1;
}

int gear(const setup::SetupDocument& panel)
{
    for (int i = 0; i < panel.settingCount(); ++i) {
        if (std::strcmp(panel.game().settings[i].code, "GR1") == 0)
            return i;
    }
    return -1;
}

// Loads `file`, puts the first gear on `position` (the other of the first two entries when
// none is given) and saves it.
int saveOnce(setup::SetupDocument& panel, const QString& file, std::optional<int> position)
{
    if (const auto loaded = panel.initDisplay(file); !loaded.ok())
        return fail(file, loaded);
    const int g = gear(panel);
    panel.select(g, position.value_or(panel.position(g) == 0 ? 1 : 0));
    if (const auto saved = panel.saveFileAs(file); !saved.ok())
        return fail(file, saved);
    return 0;
}

// Removes `file` when it is there, else makes it from what the panel shows.
int flipNewFile(const setup::SetupDocument& panel, const QString& file, bool nameless)
{
    if (::unlink(QFile::encodeName(file).constData()) == 0)
        return 0;
    const auto bytes = panel.recordToSave().encode();
    const QByteArray content(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    const platform::Status made = nameless ? platform::createFile(file, content)
                                           : platform::createFileByTemporaryName(file, content);
    return made.ok() ? 0 : fail(file, made);
}

int loop(const QString& folder, const QString& newFiles)
{
    setup::SetupDocument panel(nascar::game());
    const QString a = QDir(folder).filePath(QStringLiteral("a.stg"));
    const QString c = QDir(folder).filePath(QStringLiteral("c.stg"));
    std::puts("saving");
    std::fflush(stdout);
    for (;;) {
        if (const int failed = saveOnce(panel, a, std::nullopt))
            return failed;
        if (!newFiles.isEmpty()) {
            if (const int failed = flipNewFile(panel, c, newFiles == QLatin1String("nameless")))
                return failed;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == QLatin1String("loop") && argc <= 4)
        return loop(path, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (mode == QLatin1String("once") && argc == 3) {
        setup::SetupDocument panel(nascar::game());
        return saveOnce(panel, path, 0);
    }
    std::fputs("usage: savedriver loop FOLDER [nameless|temporary] | savedriver once FILE\n",
               stderr);
    return 2;
}
