// diff: the comparison printout of two setting files, or its JSON; exits as diff(1) does.
#include "setup/difference.h"
#include "stg/setupfile.h"
#include "stg/setupname.h"
#include "stg/stgverbs.h"
#include "stg/verb.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <array>
#include <vector>

namespace stg::diff {
namespace {

const QCommandLineOption changedOption(QStringLiteral("changed"));

// The comparison printout of a game that has only the settings in which the setups differ.
QString changedOnly(const setup::Game& game, const SetupFile& one, const SetupFile& two)
{
    // One index serves all below: entry `i` of the differences belongs to game.settings[i] and to
    // value `i` of both panels.
    const std::vector<setup::Difference> differences = setup::compare(one.document, two.document);
    const std::array<setup::PanelSnapshot, 2> all{one.snapshot(), two.snapshot()};
    // Copied whole to keep what else a panel holds, such as its track and file name; the values
    // are cleared next and only the differing ones put back.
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
    // The settings must shrink with the values or the two no longer line up: of three settings
    // with only the second differing, one setting and one value a panel remain.
    setup::Game changed = game;
    changed.settings = differing;
    return setup::printoutText(setup::comparisonPrintout(changed, shown[0], shown[1]));
}

} // namespace

QList<QCommandLineOption> options()
{
    return {changedOption};
}

platform::Status readArguments(const QCommandLineParser& parser, StgCommand& c)
{
    c.changed = parser.isSet(changedOption);
    return takeFileNames(parser, 2, 0, QStringLiteral("two files"), c);
}

int run(const StgCommand& c, QTextStream& out, QTextStream& err)
{
    const auto one = loadNamedSetup(c, c.files[0], err);
    // Read only once the first is, so a failure gives one reason and a null `two` stands for
    // either file.
    const auto two = one ? loadNamedSetup(c, c.files[1], err) : nullptr;
    if (!two)
        return 2;
    if (c.format == Format::Json)
        writeJson(out, setup::comparisonJson(one->shown(), two->shown(), c.changed));
    else if (c.changed)
        out << changedOnly(*c.game, *one, *two);
    else
        out << setup::printoutText(
            setup::comparisonPrintout(*c.game, one->snapshot(), two->snapshot()));
    // Taken from the documents, not from what was printed, so text, JSON and --changed exit alike:
    // 0 for no difference, 1 for some.
    return setup::differingCount(setup::compare(one->document, two->document)) == 0 ? 0 : 1;
}

} // namespace stg::diff
