/*
 * Reads a model's cells as displayed and builds CSV bytes from them: toCsv gathers the titles and
 * then each row, appendLine joins one line, and csvField makes each text fit to stand between
 * commas.
 */
#include "garage/csv.h"

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <QStringList>

namespace garage {
namespace {

void appendLine(QByteArray& out, const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    // Trimming comes first, so " =1" is judged by its "=" and not by the space before it.
    for (const QString& f : fields)
        quoted.append(csvField(f.trimmed()));
    out += quoted.join(u',').toUtf8();
    out += "\r\n";
}

// Whether a spreadsheet would take `text` for a formula: it starts with one of the signs that
// begin one and is no plain number ("-2.40", "+5").
bool startsFormula(const QString& text)
{
    static const QString signs = QStringLiteral("=+-@\t\r");
    // \z rather than $, which would also match before a final line break and pass "-5\n" as a
    // number.
    static const QRegularExpression number(QStringLiteral("\\A[+-]?[0-9]+(\\.[0-9]+)?\\z"));
    return !text.isEmpty() && signs.contains(text.front()) && !number.match(text).hasMatch();
}

} // namespace

QString csvField(const QString& text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    // The apostrophe goes in before quoting, so it ends up inside the quotes: =1,2 becomes
    // "'=1,2".
    const QString safe = startsFormula(text) ? u'\'' + text : text;
    bool quote = false;
    for (QChar c : safe)
        quote = quote || special.contains(c);
    if (!quote)
        return safe;
    QString doubled = safe;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QByteArray toCsv(const QAbstractItemModel& model, const QList<int>& columns)
{
    QByteArray out;
    QStringList fields;
    for (int c : columns)
        fields.append(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    appendLine(out, fields);
    for (int r = 0; r < model.rowCount(); ++r) {
        fields.clear();
        for (int c : columns)
            fields.append(model.index(r, c).data(Qt::DisplayRole).toString());
        appendLine(out, fields);
    }
    return out;
}

} // namespace garage
