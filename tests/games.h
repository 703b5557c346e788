#pragma once

#include "app/games.h"
#include "app/start.h"
#include "editor/game.h"
#include "shell/navigator.h"

#include <QList>
#include <QString>
#include <QTest>

#include <utility>
#include <vector>

// The games and programs, and a navigator that only records, for the tests of windows.
namespace testsupport {

// The game with `key`, which the test knows is there.
inline const editor::Game& gameNamed(const QString& key)
{
    const editor::Game* game = app::findGame(key);
    if (!game)
        qFatal("no game %s", qPrintable(key));
    return *game;
}

// The key of every game.
inline std::vector<const char*> gameKeys()
{
    std::vector<const char*> keys;
    for (const editor::Game* game : app::allGames())
        keys.push_back(game->info.key);
    return keys;
}

// A column "game" and one test row for each game.
inline void gameRows()
{
    QTest::addColumn<QString>("game");
    for (const char* key : gameKeys())
        QTest::newRow(key) << QString::fromLatin1(key);
}

// "pado", "braxo" or "torvek".
inline const shell::Program& programNamed(const QString& name)
{
    if (name == QLatin1String("braxo"))
        return app::braxoProgram();
    if (name == QLatin1String("torvek"))
        return app::torvekProgram();
    return app::padoProgram();
}

// The index of a setting that the test knows is there.
inline int indexOf(const editor::Game& game, const char* code)
{
    const int i = editor::settingIndex(game, code);
    if (i < 0)
        qFatal("no setting %s", code);
    return i;
}

struct FakeNavigator : shell::Navigator
{
    QList<std::pair<shell::Window, QWidget*>> moves;
    QList<shell::Window> shown;
    int exits = 0;
    void moveTo(const shell::Window& to, QWidget* from) override { moves.append({to, from}); }
    void show(const shell::Window& to) override { shown.append(to); }
    bool mayExit() override { return true; } // no other window holds work
    void exit() override { ++exits; }
    bool has(const shell::Window&) const override { return true; }
    // Every game's folder is `folder`.
    void setFolders(const QString& folder)
    {
        for (const char* key : gameKeys())
            gameFolders[QLatin1String(key)] = folder;
    }
};

} // namespace testsupport
