#pragma once

#include <QString>

class QWidget;

namespace shell {

enum class Window
{
    Start,
    Nascar,
    IndyCar
};

// How windows open one another without knowing each other. Each program gives its windows one
// Navigator; a program without a window (braxo has no start window) ignores moves to it.
class Navigator
{
public:
    virtual ~Navigator() = default;

    // Creates `to` when it does not exist (its load step runs), destroys `from` and shows `to`.
    virtual void moveTo(Window to, QWidget* from) = 0;
    // Shows `to`, creating it first when it does not exist; every other window stays.
    virtual void show(Window to) = 0;
    // Ends the program at once; every window closes.
    virtual void exit() = 0;
    // Whether this program has the window `w`.
    [[nodiscard]] virtual bool has(Window w) const = 0;

    // The game folders the start window read, for the editors of the same program.
    QString nascarFolder;
    QString indycarFolder;
};

} // namespace shell
