/*
 * Builds CSV bytes from the shown texts of a table model. The header and each row go through the
 * same line builder, which trims a field before deciding on quotes, so line breaks at its ends do
 * not cause quoting.
 */
#include "garage/csv.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace garage {
namespace {

void appendLine(QByteArray& out, const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& f : fields)
        quoted.append(csvField(f.trimmed()));
    out += quoted.join(u',').toUtf8();
    out += "\r\n";
}

} // namespace

QString csvField(const QString& text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (QChar c : text)
        quote = quote || special.contains(c);
    if (!quote)
        return text;
    QString doubled = text;
    // Done before the outer quotes go on, as those must stay single: 5" wide becomes "5"" wide".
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
