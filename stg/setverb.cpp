// set: sets the settings given as LABEL=VALUE, or those of show's JSON.
#include "setup/setuptextreader.h"
#include "stg/setupfile.h"
#include "stg/stgverbs.h"
#include "stg/verb.h"

#include <QCommandLineParser>

namespace stg::set {
namespace {

const QCommandLineOption fromJsonOption(QStringLiteral("from-json"), {}, QStringLiteral("file"));

} // namespace

QList<QCommandLineOption> options()
{
    return {dryRunOption(), fromJsonOption};
}

platform::Status readArguments(const QCommandLineParser& parser, StgCommand& c)
{
    c.dryRun = parser.isSet(dryRunOption());
    const bool fromJson = parser.isSet(fromJsonOption);
    if (fromJson)
        c.fromJson = parser.value(fromJsonOption);
    if (platform::Status files = takeFiles(parser, 1, -1, QStringLiteral("one file"), c);
        !files.ok())
        return files;
    // Equal means both forms or neither: with --from-json and settings both sides are true, with
    // none of them both are false. Only exactly one form passes.
    if (fromJson == !c.rest.isEmpty())
        return platform::Status::failure(
            QStringLiteral("set takes LABEL=VALUE settings or --from-json, one of the two"));
    // run takes an empty `fromJson` to mean LABEL=VALUE settings, so the name of the JSON file is
    // put through the same check as the setup's.
    return namesGiven(fromJson ? c.files + QStringList{c.fromJson} : c.files);
}

int run(const StgCommand& c, QTextStream& out, QTextStream& err)
{
    auto setup = loadSetupFile(*c.game, c.files[0], err);
    if (!setup)
        return 1;
    const setup::SetupTextReader reader(*c.game);
    // Both forms end in a reading, and writeReading treats them alike from there, problems
    // included.
    if (c.fromJson.isEmpty())
        return writeReading(c, *setup, reader.readAssignments(c.rest), out, err);
    // \"-\" reads the JSON from standard input, which lets the output of another command be piped
    // in.
    const auto json = readInput(c.fromJson, err);
    if (!json)
        return 1;
    return writeReading(c, *setup, setup::readSetupJson(reader, *json), out, err);
}

} // namespace stg::set
