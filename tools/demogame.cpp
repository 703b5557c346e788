#include "tools/demogame.h"

#include "editor/settingrecord.h"
#include "editor/valuelist.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace tools {

QString demoFolderName(const editor::Game& game)
{
    const QString folder = QString::fromLatin1(game.info.defaultFolder);
    return folder.section(QLatin1Char('\\'), -1).toLower();
}

QList<DemoTrack> demoTracks(const editor::Game& game)
{
    const auto& c = game.catalogue;
    auto folder = [&](int i) { return QString::fromLatin1(c[i].folder); };
    // The first two tracks of the catalogue, one further on, and one in DOS upper case.
    return {
        {folder(0),
         {QStringLiteral("qualify.stg"), QStringLiteral("race.stg"), QStringLiteral("wet.stg")}},
        {folder(1), {QStringLiteral("baseline.stg"), QStringLiteral("long-run.stg")}},
        {folder(4), {QStringLiteral("notes.txt")}},
        {folder(13).toUpper(), {QStringLiteral("FAST.STG"), QStringLiteral("SAFE.STG")}},
    };
}

QByteArray demoSetting(const editor::Game& game, int index)
{
    editor::SettingRecord record;
    int k = 0;
    for (const editor::Setting& s : game.settings) {
        const editor::ValueList list(s.list);
        // A baseline spread over each list, away from the ends; each further file moves a fifth
        // of the settings a few entries, as a player tunes a copy.
        int position = (list.count() * (3 + (k * 5) % 11)) / 17;
        if (index > 0 && (k * 3 + index) % 5 == 0)
            position = std::clamp(position + (k % 2 ? index : -index), 0, list.count() - 1);
        record.set(s.field, list.value(position));
        ++k;
    }
    const auto bytes = record.encode();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

bool makeDemoGame(const editor::Game& game, const QString& folder, QString* error)
{
    auto write = [error](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size())
            return true;
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    };
    const QDir dir(folder);
    if (!write(dir.filePath(QString::fromLatin1(game.info.exeName).toUpper()),
               "A placeholder for the game, so that the editor finds it.\n"))
        return false;
    int index = 0;
    for (const DemoTrack& track : demoTracks(game)) {
        for (const QString& file : track.files) {
            const QByteArray bytes = file.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
                                         ? QByteArray("Not a setting file.\n")
                                         : demoSetting(game, index++);
            if (!write(dir.filePath(QStringLiteral("tracks/") + track.folder + u'/' + file), bytes))
                return false;
        }
    }
    return true;
}

} // namespace tools
