/*
 * Turns the demo setup tables into the bytes of setting files and writes them out as a game
 * folder. A setting's value goes from its text in the file's changes or the track's baseline,
 * through the setting's value list, to the stored number that the record encodes. Tables that do
 * not fit the game's settings end the program through qFatal, while a failed write comes back as a
 * status. The file order of demoTracks and the index of demoSetting must agree, since makeDemoGame
 * walks one and counts along the other.
 */
#include "tools/demogame.h"

#include "setup/settingrecord.h"
#include "setup/valuelist.h"
#include "tools/demosetups.h"

#include <QDir>
#include <QFile>

namespace tools {
namespace {

const DemoSetups& demoOf(const setup::Game& game)
{
    for (const DemoSetups* demo : {&nascarDemo(), &indycarDemo()}) {
        if (qstrcmp(demo->key, game.info.key) == 0)
            return *demo;
    }
    qFatal("no demo setups for the game \"%s\"", game.info.key);
}

// The text of `code` in a file: its own change, else the track's baseline.
const char* textOf(const DemoFolder& folder, const DemoFile& file, const char* code)
{
    // The changes come first because the first match wins: FAST.STG at TALADEGA gets GR4 "2.80"
    // from them, not the baseline's "2.90".
    for (const auto* values : {&file.changes, &folder.baseline}) {
        for (const DemoValue& v : *values) {
            if (qstrcmp(v.code, code) == 0)
                return v.text;
        }
    }
    qFatal("the demo setup %s/%s gives no %s", folder.folder, file.name, code);
}

std::int32_t storedValue(const setup::Setting& s, const char* text)
{
    // List texts may be padded with blanks, so they are trimmed before the comparison; the table's
    // text must match exactly otherwise.
    const setup::ValueList list(s.list);
    for (int i = 0; i < list.count(); ++i) {
        if (list.text(i).trimmed() == QLatin1String(text))
            return list.value(i);
    }
    qFatal("the demo value %s of %s is not on its list", text, s.code);
}

QByteArray settingBytes(const setup::Game& game, const DemoFolder& folder, const DemoFile& file)
{
    // The record loop below looks up only the game's own codes, so without this check a mistyped
    // code in a table would go unnoticed.
    for (const auto* values : {&file.changes, &folder.baseline}) {
        for (const DemoValue& v : *values) {
            if (setup::settingIndex(game, v.code) < 0)
                qFatal("the demo setup %s/%s names %s, which the game lacks", folder.folder,
                       file.name, v.code);
        }
    }
    setup::SettingRecord record;
    for (const setup::Setting& s : game.settings)
        record.set(s.field, storedValue(s, textOf(folder, file, s.code)));
    const auto bytes = record.encode();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

} // namespace

QString demoFolderName(const setup::Game& game)
{
    const QString folder = QString::fromLatin1(game.info.defaultFolder);
    return folder.section(QLatin1Char('\\'), -1).toLower();
}

QList<DemoTrack> demoTracks(const setup::Game& game)
{
    QList<DemoTrack> tracks;
    for (const DemoFolder& folder : demoOf(game).folders) {
        DemoTrack track{QString::fromLatin1(folder.folder), {}};
        for (const DemoFile& file : folder.files)
            track.files.append(QString::fromLatin1(file.name));
        if (folder.textFile)
            track.files.append(QString::fromLatin1(folder.textFile));
        tracks.append(track);
    }
    return tracks;
}

QByteArray demoSetting(const setup::Game& game, int index)
{
    // Folders without setting files use up no index: for "nascar", atlanta takes 0 to 2, bristol 3
    // and 4, dover none, so 5 is TALADEGA's FAST.STG.
    int i = 0;
    for (const DemoFolder& folder : demoOf(game).folders) {
        for (const DemoFile& file : folder.files) {
            if (i++ == index)
                return settingBytes(game, folder, file);
        }
    }
    qFatal("there is no demo setting file %d", index);
}

platform::Status makeDemoGame(const setup::Game& game, const QString& folder)
{
    auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size())
            return platform::Status::success();
        return platform::Status::failure(QStringLiteral("%1: %2").arg(path, f.errorString()));
    };
    const QDir dir(folder);
    if (platform::Status written =
            write(dir.filePath(QString::fromLatin1(game.info.exeName).toUpper()),
                  "A placeholder for the game, so that the editor finds it.\n");
        !written.ok())
        return written;
    // Counts setting files only: a ".txt" name takes the other branch below, where the increment
    // is not evaluated, which keeps the index in step with demoSetting.
    int index = 0;
    for (const DemoTrack& track : demoTracks(game)) {
        for (const QString& file : track.files) {
            const QByteArray bytes = file.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
                                         ? QByteArray("Not a setting file.\n")
                                         : demoSetting(game, index++);
            if (platform::Status written = write(
                    dir.filePath(QStringLiteral("tracks/") + track.folder + u'/' + file), bytes);
                !written.ok())
                return written;
        }
    }
    return platform::Status::success();
}

} // namespace tools
