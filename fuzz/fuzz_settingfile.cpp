// Any bytes as a setting file of either game: the record codec and a panel's load and save must
// not crash, and every saved byte must be what the file's own bytes and the picks predict.
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "setup/settingrecord.h"
#include "setup/setupdocument.h"
#include "tests/soak/soaksupport.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using setup::Game;
using setup::SettingRecord;
using setup::SetupDocument;
using namespace soak;

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Made once a run.
const QTemporaryDir& folder()
{
    static const QTemporaryDir dir(scratchFolder() + QStringLiteral("/pado-fuzz-XXXXXX"));
    require(dir.isValid(), "temporary folder");
    return dir;
}

QString pathOf(const char* name)
{
    return folder().filePath(QString::fromLatin1(name));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void checkCodec(const QByteArray& input)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(input.constData());
    const auto record = SettingRecord::decode({data, std::size_t(input.size())});
    const auto bytes = record.encode();
    require(QByteArray(reinterpret_cast<const char*>(bytes.data()), SettingRecord::Size) ==
                firstRecord(input),
            "decode then encode gives the first 128 bytes");
}

// A load sets everything a panel shows, so one panel a game serves every input; making one
// costs more than the rest of a run.
void checkPanel(SetupDocument& panel, const QByteArray& input)
{
    const Game& game = panel.game();
    const QString source = pathOf("source.stg");
    const QString fresh = pathOf("fresh.stg");
    const QString existing = pathOf("existing.stg");
    require(writeFile(source, input), "write the input");
    QFile::remove(fresh);

    const auto loaded = panel.initDisplay(source);
    require(loaded.ok(), "a readable file loads");
    require(loaded.size == input.size(), "the load reports the file's length");
    require(loaded.isShort() == (input.size() < SettingRecord::Size), "short file flagged");

    QByteArray expected = firstRecord(input);
    const int count = panel.settingCount();
    for (int i = 0; i < count; ++i) {
        const auto& setting = game.settings[i];
        const auto want = entryOf(setting.list, fieldAt(expected, setting.field.offset));
        require(panel.position(i) == want, "the load selects the entry that stores the value");
        require(panel.offListValue(i).has_value() == !want.has_value(), "off-list value kept");
    }

    // Unchanged, to a new file: the first 128 bytes, nothing more.
    require(panel.saveFileAs(fresh).ok(), "save to a new file");
    require(readFile(fresh) == expected, "an unchanged save reproduces the record");

    // Picks taken from the bytes after the record, saved over a copy of the input: the picked
    // fields change, and the bytes after the record stay.
    require(writeFile(existing, input), "write the existing target");
    for (int i = 0; i < count && SettingRecord::Size + i < input.size(); ++i) {
        const auto pick = static_cast<std::uint8_t>(input[SettingRecord::Size + i]);
        if (pick == 0)
            continue;
        const auto& setting = game.settings[i];
        const int position = (pick - 1) * setting.list.count / 255;
        panel.select(i, position);
        putField(expected, setting.field.offset, entryValue(setting.list, position));
    }
    require(panel.saveFileAs(existing).ok(), "save over an existing file");
    require(readFile(existing) == expected + input.mid(SettingRecord::Size),
            "a save writes the picks and keeps the tail");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    checkCodec(input);
    static SetupDocument nascarPanel(nascar::game());
    static SetupDocument indycarPanel(indycar::game());
    checkPanel(nascarPanel, input);
    checkPanel(indycarPanel, input);
    return 0;
}
