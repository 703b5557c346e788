// show: the single printout of a setting file, or its JSON.
#include "stg/setupfile.h"
#include "stg/setupname.h"
#include "stg/stgverbs.h"
#include "stg/verb.h"

namespace stg::show {

QList<QCommandLineOption> options()
{
    return {};
}

platform::Status readArguments(const QCommandLineParser& parser, StgCommand& c)
{
    return takeFileNames(parser, 1, 0, QStringLiteral("one file"), c);
}

int run(const StgCommand& c, QTextStream& out, QTextStream& err)
{
    const auto setup = loadNamedSetup(c, c.files[0], err);
    if (!setup)
        return 1;
    printSetup(c, *setup, out);
    return 0;
}

} // namespace stg::show
