#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace editor {

// Asks, when `name` is not a valid DOS 8.3 name, whether to use the nearest valid one ("Use
// qualifyi.stg"), to keep it ("Keep Name") or to cancel. The name to save under; none when the
// user cancels. A valid name is returned without a question.
[[nodiscard]] std::optional<QString> askDosName(QWidget* parent, const QString& name);

// A file name the user typed, as a name alone: given the suffix ".stg" when it has none. None,
// after saying so, when it names a folder or is no name.
[[nodiscard]] std::optional<QString> fileNameAlone(QWidget* parent, const QString& typed);

// askDosName for the file name of `path`. When the nearest name is used and a file of that name
// (in any letter case) is there already, asks before replacing it; the path to save to.
[[nodiscard]] std::optional<QString> askDosPath(QWidget* parent, const QString& path);

} // namespace editor
