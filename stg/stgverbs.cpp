/*
 * Holds the table of verbs that drives pado-stg: for each, its name, its help lines and pointers
 * to the three functions that its own namespace defines. The usage walks the table through
 * allVerbs(), and findVerb() looks up a name in it. Two functions build the setup verbs and the
 * history verbs apart, and allVerbs() joins them once into a static array. Callers keep plain
 * pointers to its entries, so the array must not move or change after that.
 */
#include "stg/stgverbs.h"

#include "stg/verb.h"

#include <algorithm>
#include <array>

namespace stg {

namespace {

// The verbs that show and change setup files.
std::array<Verb, 4> setupVerbs()
{
    // The order here is the order in the help. An entry that leaves out troubleCode gets the
    // default 1; diff gives 2, because its 1 already means that the files differ.
    return {{
        {.name = "show",
         .synopsis = {QStringLiteral("show [--game G] [--force] [--format text|json] FILE")},
         .summary = {QStringLiteral("the single printout of FILE")},
         .options = show::options,
         .readArguments = show::readArguments,
         .run = show::run},
        {.name = "diff",
         .synopsis = {QStringLiteral(
             "diff [--game G] [--force] [--changed] [--format text|json] FILE1 FILE2")},
         .summary = {QStringLiteral("the comparison printout of FILE1 and FILE2")},
         .options = diff::options,
         .readArguments = diff::readArguments,
         .run = diff::run,
         .troubleCode = 2},
        {.name = "set",
         .synopsis = {QStringLiteral("set [--game G] [--force] [--dry-run] FILE LABEL=VALUE..."),
                      QStringLiteral("set [--game G] [--force] [--dry-run] FILE --from-json JSON")},
         .summary =
             {QStringLiteral("sets the settings given as LABEL=VALUE (\"RF Pressure=51\"), or"),
              QStringLiteral("those of JSON, the form of show --format json (- reads it from"),
              QStringLiteral("standard input)")},
         .options = set::options,
         .readArguments = set::readArguments,
         .run = set::run},
        {.name = "apply",
         .synopsis = {QStringLiteral("apply [--game G] [--force] [--dry-run] FILE [TEXT-FILE|-]")},
         .summary = {QStringLiteral(
                         "sets every setting that TEXT-FILE (standard input when it is -"),
                     QStringLiteral("or not given) names on a line of its own, as a printout or a"),
                     QStringLiteral("post lists them: \"RF Pressure: 51 psi.\"")},
         .options = apply::options,
         .readArguments = apply::readArguments,
         .run = apply::run},
    }};
}

// The verbs of the history of setups.
std::array<Verb, 3> historyVerbs()
{
    // The entry named "history" takes its functions from the namespace revisions, so the name
    // typed and the namespace differ for this verb alone.
    return {{
        {.name = "history",
         .synopsis = {QStringLiteral("history [--game G] [--format text|json] FILE")},
         .summary = {QStringLiteral("the revisions that the history of FILE keeps, newest first"),
                     QStringLiteral("(number 0): when, by what, what each changed, the note;"),
                     QStringLiteral("also for a file that no longer exists")},
         .options = revisions::options,
         .readArguments = revisions::readArguments,
         .run = revisions::run},
        {.name = "restore",
         .synopsis = {QStringLiteral("restore [--game G] [--dry-run] FILE@{N}")},
         .summary = {QStringLiteral("writes revision N of FILE back over FILE, as a save does"),
                     QStringLiteral("(a FILE that is gone gets all of its bytes)")},
         .options = restore::options,
         .readArguments = restore::readArguments,
         .run = restore::run},
        {.name = "note",
         .synopsis = {QStringLiteral("note [--game G] FILE[@{N}] TEXT")},
         .summary = {QStringLiteral("sets the note of revision N of FILE, by default the newest;"),
                     QStringLiteral("an empty TEXT takes it away")},
         .options = note::options,
         .readArguments = note::readArguments,
         .run = note::run},
    }};
}

} // namespace

std::span<const Verb> allVerbs()
{
    // Built on the first call and kept until the program ends, so the span and the pointers into
    // it stay valid. The 7 must equal the 4 and 3 of the two arrays: std::copy checks no bounds,
    // and a longer list would be written past the end.
    static const std::array<Verb, 7> verbs = [] {
        std::array<Verb, 7> all;
        const auto setup = setupVerbs();
        const auto history = historyVerbs();
        std::copy(setup.begin(), setup.end(), all.begin());
        // The history verbs start right after the setup verbs: slots 0 to 3 hold show to apply, 4
        // to 6 history to note.
        std::copy(history.begin(), history.end(), all.begin() + setup.size());
        return all;
    }();
    return verbs;
}

const Verb* findVerb(QStringView name)
{
    // The comparison is exact, letter case included: "diff" is found, "Diff" is not. The address
    // returned is that of the entry in the static array, not of a copy.
    for (const Verb& verb : allVerbs()) {
        if (name == QLatin1String(verb.name))
            return &verb;
    }
    return nullptr;
}

} // namespace stg
