// note: sets the note of a revision of a setting file's history.
#include "history/store.h"
#include "platform/filehistory.h"
#include "platform/filepath.h"
#include "stg/setupname.h"
#include "stg/stgverbs.h"
#include "stg/verb.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace stg::note {
namespace {

// The revisions of `path`; a file that has none yet is kept as it is first.
history::Result<QList<history::Revision>> revisionsOf(history::Store& store, const QString& path)
{
    // Only an empty list leads to the second look; a failed one is returned as it is. The second
    // list may be empty again, which run has to check.
    auto list = store.revisions(path);
    if (list.ok() && list.value.isEmpty()) {
        platform::tellFound(path);
        list = store.revisions(path);
    }
    return list;
}

} // namespace

QList<QCommandLineOption> options()
{
    return {};
}

platform::Status readArguments(const QCommandLineParser& parser, StgCommand& c)
{
    if (platform::Status taken =
            takeFiles(parser, 1, 1, QStringLiteral("FILE or FILE@{N}, then the note"), c);
        !taken.ok())
        return taken;
    // Tests for a missing argument, not for an empty one: \"\" leaves one empty string in `rest`,
    // which passes and takes the note away.
    if (c.rest.isEmpty())
        return platform::Status::failure(QStringLiteral("note takes the note after the file; "
                                                        "\"\" takes a note away"));
    return namesGiven(c.files);
}

int run(const StgCommand& c, QTextStream&, QTextStream& err)
{
    const SetupName name = setupName(c.files[0]);
    // A plain FILE has revision -1, which becomes 0: the note goes to the newest revision.
    const int number = std::max(name.revision, 0);
    if (!c.history) {
        err << "pado-stg: no history of setups is kept\n";
        return 1;
    }
    const auto list = revisionsOf(*c.history, name.path);
    // An empty `problem` means that all went well so far; each check runs only then. Together they
    // keep `number` inside the list before it is used as an index: with three revisions, 3 is
    // refused and 2 named as the highest.
    QString problem = list.ok() ? QString() : list.error();
    if (problem.isEmpty() && list.value.isEmpty())
        problem = QStringLiteral("no revision of it is kept");
    else if (problem.isEmpty() && number >= list.value.size())
        problem = QStringLiteral("it has no revision %1: the highest is %2")
                      .arg(number)
                      .arg(list.value.size() - 1);
    if (problem.isEmpty()) {
        // The note is set by the revision's id, taken from the list just checked, and not by its
        // number, which counts from the newest.
        const platform::Status noted = c.history->setNote(list.value[number].id, c.rest[0]);
        problem = noted.ok() ? QString() : noted.error();
    }
    if (problem.isEmpty())
        return 0;
    err << "pado-stg: " << platform::shownPath(name.path) << ": " << problem << '\n';
    return 1;
}

} // namespace stg::note
