#include "stg/stgverbs.h"

#include "setup/difference.h"
#include "setup/printout.h"
#include "setup/setupdocument.h"
#include "setup/setupjson.h"
#include "setup/setuptextreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTextStream>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace stg {
namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The display name of the track whose folder holds `path`, if it lies in one.
QString trackOf(const setup::Game& game, const QString& path)
{
    const QString folder = QFileInfo(path).absoluteDir().dirName();
    for (const auto& track : game.catalogue) {
        if (folder.compare(QLatin1String(track.folder), Qt::CaseInsensitive) == 0)
            return QLatin1String(track.displayName);
    }
    return {};
}

// A setting file read into a panel, with the names its printouts give it.
struct Setup
{
    Setup(const setup::Game& game, QString file, QString trackName)
        : panel(game), path(std::move(file)), track(std::move(trackName))
    {}

    setup::SetupDocument panel;
    QString path;
    QString track;

    [[nodiscard]] setup::ShownSetup shown() const { return {&panel, native(path), track}; }
    [[nodiscard]] setup::PanelSnapshot snapshot() const
    {
        return {track, QFileInfo(path).fileName(), panel.shownValues()};
    }
};

// The setup in `path`; none, with the reason on `err`, when it cannot be read.
std::unique_ptr<Setup> load(const setup::Game& game, const QString& path, QTextStream& err)
{
    auto setup = std::make_unique<Setup>(game, path, trackOf(game, path));
    const setup::LoadResult loaded = setup->panel.initDisplay(path);
    if (!loaded.ok()) {
        err << "pado-stg: " << native(path) << ": " << loaded.error() << '\n';
        return nullptr;
    }
    if (loaded.isShort())
        err << "pado-stg: " << native(path) << " holds " << loaded.size
            << " bytes; the missing values were read as 0\n";
    return setup;
}

// All of a file, or of standard input for "-"; none, with the reason on `err`.
std::optional<QByteArray> readInput(const QString& path, QTextStream& err)
{
    const bool standardInput = path == QLatin1String("-");
    const QString name = standardInput ? QStringLiteral("standard input") : native(path);
    QFile file(path);
    const bool opened = standardInput ? file.open(stdin, QIODevice::ReadOnly)
                                      : !QFileInfo(path).isDir() && file.open(QIODevice::ReadOnly);
    QByteArray bytes = opened ? file.readAll() : QByteArray();
    if (!opened || file.error() != QFileDevice::NoError) {
        err << "pado-stg: " << name << ": "
            << (QFileInfo(path).isDir() ? QStringLiteral("it is a folder.") : file.errorString())
            << '\n';
        return std::nullopt;
    }
    return bytes;
}

void writeJson(QTextStream& out, const QJsonObject& object)
{
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

void printSetup(const StgCommand& c, const Setup& setup, QTextStream& out)
{
    if (c.format == Format::Json)
        writeJson(out, setup::setupJson(setup.shown()));
    else
        out << setup::printoutText(setup::singlePrintout(*c.game, 1, setup.snapshot()));
}

// The comparison printout of a game that has only the settings in which the setups differ.
QString changedOnly(const setup::Game& game, const Setup& one, const Setup& two)
{
    const std::vector<setup::Difference> differences = setup::compare(one.panel, two.panel);
    const std::array<setup::PanelSnapshot, 2> all{one.snapshot(), two.snapshot()};
    std::array<setup::PanelSnapshot, 2> shown = all;
    std::vector<setup::Setting> differing;
    for (auto& s : shown)
        s.shown.clear();
    for (int i = 0; i < int(differences.size()); ++i) {
        if (!differences[i].differs)
            continue;
        differing.push_back(game.settings[i]);
        for (int p = 0; p < 2; ++p)
            shown[p].shown.append(all[p].shown[i]);
    }
    setup::Game changed = game;
    changed.settings = differing;
    return setup::printoutText(setup::comparisonPrintout(changed, shown[0], shown[1]));
}

// What a change did: a line a setting changed; as JSON, the setup as it is written.
void printChanges(const StgCommand& c, const Setup& setup, const QStringList& before,
                  QTextStream& out)
{
    if (c.format == Format::Json) {
        printSetup(c, setup, out);
        return;
    }
    const QStringList lines = setup::changeLines(*c.game, before, setup.panel.shownValues());
    out << (lines.isEmpty()
                ? QStringLiteral("No setting changed: the file holds these values already.\n")
                : lines.join(u'\n') + u'\n');
}

// Sets what `reading` gives, then saves the file (with --dry-run, writes nothing), and prints
// what changed.
int change(const StgCommand& c, Setup& setup, const setup::SetupReading& reading, QTextStream& out,
           QTextStream& err)
{
    if (!reading.ok()) {
        for (const QString& problem : reading.problems())
            err << "pado-stg: " << problem << '\n';
        err << "pado-stg: " << native(setup.path) << " was not changed\n";
        return 1;
    }
    const QStringList before = setup.panel.shownValues();
    for (int i = 0; i < setup.panel.settingCount(); ++i) {
        if (const auto value = reading.values()[i])
            setup.panel.setValue(i, *value);
    }
    const platform::Status saved =
        c.dryRun ? platform::Status::success() : setup.panel.saveFileAs(setup.path);
    if (!saved.ok()) {
        err << "pado-stg: " << native(setup.path)
            << " could not be written: " << platform::sentence(saved.error())
            << " Nothing was saved.\n";
        return 1;
    }
    printChanges(c, setup, before, out);
    return 0;
}

int show(const StgCommand& c, QTextStream& out, QTextStream& err)
{
    const auto setup = load(*c.game, c.files[0], err);
    if (!setup)
        return 1;
    printSetup(c, *setup, out);
    return 0;
}

int diff(const StgCommand& c, QTextStream& out, QTextStream& err)
{
    const auto one = load(*c.game, c.files[0], err);
    const auto two = one ? load(*c.game, c.files[1], err) : nullptr;
    if (!two)
        return 2;
    if (c.format == Format::Json)
        writeJson(out, setup::comparisonJson(one->shown(), two->shown(), c.changed));
    else if (c.changed)
        out << changedOnly(*c.game, *one, *two);
    else
        out << setup::printoutText(
            setup::comparisonPrintout(*c.game, one->snapshot(), two->snapshot()));
    return setup::differingCount(setup::compare(one->panel, two->panel)) == 0 ? 0 : 1;
}

int set(const StgCommand& c, QTextStream& out, QTextStream& err)
{
    auto setup = load(*c.game, c.files[0], err);
    if (!setup)
        return 1;
    const setup::SetupTextReader reader(*c.game);
    if (c.fromJson.isEmpty())
        return change(c, *setup, reader.readAssignments(c.rest), out, err);
    const auto json = readInput(c.fromJson, err);
    if (!json)
        return 1;
    return change(c, *setup, setup::readSetupJson(reader, *json), out, err);
}

int apply(const StgCommand& c, QTextStream& out, QTextStream& err)
{
    auto setup = load(*c.game, c.files[0], err);
    if (!setup)
        return 1;
    const auto text = readInput(c.rest.value(0, QStringLiteral("-")), err);
    if (!text)
        return 1;
    const setup::SetupTextReader reader(*c.game);
    const setup::SetupReading reading = reader.read(QString::fromUtf8(*text));
    const QStringList missing = reader.labelsNotGiven(reading);
    if (reading.ok() && !missing.isEmpty())
        err << "pado-stg: the text does not hold " << missing.join(QStringLiteral(", "))
            << "; they keep their values\n";
    return change(c, *setup, reading, out, err);
}

} // namespace

int runVerb(const StgCommand& command, QTextStream& out, QTextStream& err)
{
    if (command.verb == QLatin1String("diff"))
        return diff(command, out, err);
    if (command.verb == QLatin1String("set"))
        return set(command, out, err);
    if (command.verb == QLatin1String("apply"))
        return apply(command, out, err);
    return show(command, out, err);
}

int troubleCode(const StgCommand& command)
{
    return command.verb == QLatin1String("diff") ? 2 : 1;
}

} // namespace stg
