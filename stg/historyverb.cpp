// history: the revisions of a setting file's history, newest first, also of one that no longer
// exists.
#include "history/store.h"
#include "platform/filepath.h"
#include "setup/changesummary.h"
#include "stg/setupfile.h"
#include "stg/stgverbs.h"
#include "stg/verb.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

namespace stg::revisions {
namespace {

// One revision as the list shows it.
struct Row
{
    // The index in the newest-first list, 0 for the newest: the N of FILE@{N}.
    int number;
    QString time; // ISO 8601, the user's time zone with its offset
    QString by;
    QString change; // from the revision before it
    QString note;
    qint64 size;
};

QList<Row> rowsOf(const setup::Game& game, const QList<history::Revision>& list)
{
    QList<Row> rows;
    // Each revision is compared with the next in the list, which is the older one. Of three, row 0
    // tells the change from 1 and row 1 that from 2; row 2 has none before it and says so instead.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const history::Revision& r = list[i];
        const QDateTime local = r.seen.toLocalTime();
        // Qt writes a plain local time in ISO form without its offset; the conversion to a fixed
        // offset makes the text end in one, such as +02:00.
        rows.append({int(i), local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate),
                     history::programName(r.by),
                     i + 1 < list.size() ? setup::changeSummary(
                                               game, setup::SettingRecord::decode(list[i + 1].head),
                                               setup::SettingRecord::decode(r.head))
                                         : QStringLiteral("the first revision kept"),
                     r.note, r.size});
    }
    return rows;
}

void writeText(const QList<Row>& rows, QTextStream& out)
{
    // As wide as the highest number, so the columns line up: 11 rows end at 10 and give width 2.
    // An empty list gives the width of "-1", which no row then uses.
    const int width = int(QString::number(rows.size() - 1).size());
    for (const Row& r : rows) {
        // A name longer than 15 characters is not cut; it only pushes its own row to the right.
        out << QString::number(r.number).rightJustified(width) << "  " << r.time << "  "
            << r.by.leftJustified(15) << "  " << r.change;
        if (!r.note.isEmpty())
            out << "  note: " << r.note;
        out << '\n';
    }
}

QJsonObject json(const QString& file, const QList<Row>& rows)
{
    QJsonArray list;
    // Unlike the text, the JSON has the note of each revision, empty or not, so its readers find
    // the same keys in each object.
    for (const Row& r : rows)
        list.append(QJsonObject{{QStringLiteral("revision"), r.number},
                                {QStringLiteral("time"), r.time},
                                {QStringLiteral("by"), r.by},
                                {QStringLiteral("change"), r.change},
                                {QStringLiteral("note"), r.note},
                                {QStringLiteral("size"), r.size}});
    return {{QStringLiteral("file"), platform::shownPath(file)},
            {QStringLiteral("revisions"), list}};
}

} // namespace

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
    const QString& file = c.files[0];
    // With no history at hand a failed result stands in, so both cases are reported by the one
    // branch below.
    const auto list =
        c.history ? c.history->revisions(file)
                  : history::Result<QList<history::Revision>>(
                        platform::Status::failure(QStringLiteral("no history of setups is kept")));
    if (!list.ok()) {
        err << "pado-stg: " << platform::shownPath(file)
            << ": its history cannot be read: " << list.error() << '\n';
        return 1;
    }
    const QList<Row> rows = rowsOf(*c.game, list.value);
    if (c.format == Format::Json)
        writeJson(out, json(file, rows));
    else
        writeText(rows, out);
    // An empty history is no failure: the exit code stays 0. The remark goes to `err`, so that the
    // JSON on `out`, with its empty list, can still be parsed.
    if (rows.isEmpty())
        err << "pado-stg: " << platform::shownPath(file) << ": no revision of it is kept\n";
    return 0;
}

} // namespace stg::revisions
