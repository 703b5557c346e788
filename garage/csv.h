#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QAbstractItemModel;

// Tables as comma-separated values (RFC 4180), for spreadsheets.
namespace garage {

// One field: quoted when it holds a comma, a quote or a line break, its quotes doubled. Text that
// a spreadsheet would run as a formula (not a number, and starting with "=", "+", "-", "@", a tab
// or a carriage return) gets a leading "'", so it shows as the text it is.
[[nodiscard]] QString csvField(const QString& text);

// The rows of `model` in its order and the columns `columns` in theirs: a header row of the column
// titles, then one line a row of the texts as shown, trimmed. UTF-8, each line ended by CR LF.
[[nodiscard]] QByteArray toCsv(const QAbstractItemModel& model, const QList<int>& columns);

} // namespace garage
