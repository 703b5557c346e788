#pragma once

#include <QMap>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace shell {

struct Program;

// A window of a program: the start window, or the editor of the game with key `game`.
struct Window
{
    QString game; // empty for the start window

    [[nodiscard]] static Window start() { return {}; }
    [[nodiscard]] static Window editor(const char* gameKey) { return {QLatin1String(gameKey)}; }
    [[nodiscard]] bool isStart() const { return game.isEmpty(); }
    friend bool operator==(const Window&, const Window&) = default;
};

// A window that may hold work not yet saved, asked before the program ends.
class UnsavedWork
{
public:
    virtual ~UnsavedWork() = default;
    // Settles the work with the user (save, discard or keep it); true when the window may go.
    [[nodiscard]] virtual bool mayLeave() = 0;
};

// How windows open one another without knowing each other. Each program gives its windows one
// Navigator; a program without a window (a stand-alone editor has no start window) ignores moves to
// it.
class Navigator
{
public:
    virtual ~Navigator() = default;

    // Creates `to` when it does not exist (its load step runs), destroys `from` and shows `to`.
    virtual void moveTo(const Window& to, QWidget* from) = 0;
    // Shows `to`, creating it first when it does not exist; every other window stays.
    virtual void show(const Window& to) = 0;
    // Shows the editor `to` as show() does, and opens `file` in its panel `panel` there.
    virtual void showFile(const Window& to, int panel, const QString& file) = 0;
    // Asks each window that may hold unsaved work whether it may go; false when the user keeps
    // one. Nothing is dropped here: run it before exit().
    [[nodiscard]] virtual bool mayExit() = 0;
    // Ends the program at once; every window closes.
    virtual void exit() = 0;
    // Whether this program has the window `w`.
    [[nodiscard]] virtual bool has(const Window& w) const = 0;

    // The game folders that the window which read the INI file found, by game key, for the editors
    // of the same program; with whose folders they are and the file they were read from, for the
    // Game Folders dialog. In pado the start window sets them, else the editor. None before.
    void setGameFolders(const Program* program, QString iniPath, QMap<QString, QString> folders);
    // One game's folder chosen anew.
    void setGameFolder(const QString& gameKey, QString folder)
    {
        m_gameFolders[gameKey] = std::move(folder);
    }
    [[nodiscard]] QString gameFolder(const char* gameKey) const
    {
        return m_gameFolders.value(QLatin1String(gameKey));
    }
    [[nodiscard]] const QMap<QString, QString>& gameFolders() const { return m_gameFolders; }
    [[nodiscard]] const Program* program() const { return m_program; }
    [[nodiscard]] const QString& iniPath() const { return m_iniPath; }

    // Asks for `changed` to be called each time the game folders have been chosen anew, until
    // `receiver` is destroyed.
    void whenFoldersChange(QObject* receiver, std::function<void()> changed);
    // Tells every window that asked, in the order they asked.
    void foldersChanged();

private:
    QMap<QString, QString> m_gameFolders;
    const Program* m_program = nullptr;
    QString m_iniPath;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_listeners;
};

} // namespace shell
