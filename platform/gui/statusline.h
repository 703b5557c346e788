#pragma once

#include <QString>

class QLabel;
class QMainWindow;

namespace platform {

// A problem a window goes on without, such as an INI file it could not read: written to standard
// error, and kept in the window's status line in a label "lblProblem". Nothing for an empty one.
void showProblem(QMainWindow* window, const QString& problem);

// What a command did, said for a while in the window's status line in front of its other texts:
// `text` short enough to stand beside the line's counters, and `details`, when given, the whole
// of it, the line's tooltip while the text stands.
void showStatus(QMainWindow* window, const QString& text, const QString& details = {});
// Takes the text away, if the status line still says it.
void clearStatus(QMainWindow* window, const QString& text);
// The label `name` of the window's status line, made the first time: a long text does not widen
// the window, it is cut.
[[nodiscard]] QLabel* statusLabel(QMainWindow* window, const QString& name);

} // namespace platform
