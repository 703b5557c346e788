#pragma once

#include <QString>

class QMainWindow;

namespace history {
class Keeper;
enum class Program;
} // namespace history

// The history of setups in the programs with windows: one keeper for the program, what the
// windows show kept once the program is idle, and what fails said to the player.
namespace editor {

// Keeps the history of setups for the program `self` from now on: what every writer of setup
// files changes (platform/filehistory.h). Made the first time, it lives as long as the
// application; its first failure of the run is said in a message. Nothing is opened yet.
history::Keeper& keepHistory(history::Program self);
// The history the writers tell; none in a program that keeps none.
[[nodiscard]] history::Keeper* historyKeeper();

// The first failure of `keeper` this run is said in a message, once the write that met it is
// over.
void sayFirstFailure(history::Keeper& keeper);

// The window's status line says while the history fails, and when a file too large to keep was
// written.
void showHistoryProblems(QMainWindow* window);

// Keeps what the file at `path` holds, as found, once the program has been idle: a file a panel
// shows, or one the watcher saw change. Start-up never waits for the history.
void keepWhenIdle(const QString& path);

} // namespace editor
