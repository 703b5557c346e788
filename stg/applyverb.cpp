// apply: sets every setting that a text names, as a printout or a post lists them.
#include "setup/setuptextreader.h"
#include "stg/setupfile.h"
#include "stg/stgverbs.h"
#include "stg/verb.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace stg::apply {

QList<QCommandLineOption> options()
{
    return {dryRunOption()};
}

platform::Status readArguments(const QCommandLineParser& parser, StgCommand& c)
{
    c.dryRun = parser.isSet(dryRunOption());
    return takeFileNames(parser, 1, 1, QStringLiteral("FILE and at most one TEXT-FILE"), c);
}

// The setup is loaded first, so a FILE that cannot be read ends the command before the text is
// waited for.
int run(const StgCommand& c, QTextStream& out, QTextStream& err)
{
    auto setup = loadSetupFile(*c.game, c.files[0], err);
    if (!setup)
        return 1;
    // Without a TEXT-FILE `rest` is empty and the text comes from standard input.
    const auto text = readInput(c.rest.value(0, QStringLiteral("-")), err);
    if (!text)
        return 1;
    const setup::SetupTextReader reader(*c.game);
    const setup::SetupReading reading = reader.read(QString::fromUtf8(*text));
    const QStringList missing = reader.labelsNotGiven(reading);
    // Told only for a reading without problems: writeReading refuses any other whole, and then no
    // setting changes at all.
    if (reading.ok() && !missing.isEmpty())
        err << "pado-stg: the text does not hold " << missing.join(QStringLiteral(", "))
            << "; they keep their values\n";
    return writeReading(c, *setup, reading, out, err);
}

} // namespace stg::apply
