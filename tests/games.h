#pragma once

#include "app/start.h"
#include "games/games.h"
#include "setup/game.h"
#include "shell/navigator.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QTest>

#include <utility>
#include <vector>

// The games and programs, and a navigator that only records, for the tests of windows.
namespace testsupport {

// The game with `key`, which the test knows is there.
inline const setup::Game& gameNamed(const QString& key)
{
    const setup::Game* game = games::findGame(key);
    if (!game)
        qFatal("no game %s", qPrintable(key));
    return *game;
}

// The key of every game.
inline std::vector<const char*> gameKeys()
{
    std::vector<const char*> keys;
    for (const setup::Game* game : games::allGames())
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

// Columns "game" and "fixture": a row for every setup file of the test data read as a setup of
// every game (a file of one game holds values on no list of the other's).
inline void fixtureRows()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("fixture");
    const QStringList files =
        QDir(QStringLiteral(PADO_TEST_DATA)).entryList({QStringLiteral("*.stg")});
    if (files.size() < 4)
        qFatal("no setup files in %s", PADO_TEST_DATA);
    for (const char* game : gameKeys()) {
        for (const QString& file : files)
            QTest::addRow("%s %s", game, qPrintable(file)) << QString::fromLatin1(game) << file;
    }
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
inline int indexOf(const setup::Game& game, const char* code)
{
    const int i = setup::settingIndex(game, code);
    if (i < 0)
        qFatal("no setting %s", code);
    return i;
}

// The child of `parent` named `name`; a warning names it when there is none.
template <class T> T* childNamed(const QObject& parent, const QString& name)
{
    T* c = parent.findChild<T*>(name);
    if (!c)
        qWarning("no %s", qPrintable(name));
    return c;
}

struct FakeNavigator : shell::Navigator
{
    QList<std::pair<shell::Window, QWidget*>> moves;
    QList<shell::Window> shown;
    QStringList filesShown; // "<panel>:<file>", in the order asked
    int exits = 0;
    void moveTo(const shell::Window& to, QWidget* from) override { moves.append({to, from}); }
    void show(const shell::Window& to) override { shown.append(to); }
    void showFile(const shell::Window& to, int panel, const QString& file) override
    {
        shown.append(to);
        filesShown.append(QString::number(panel) + u':' + file);
    }
    bool mayExit() override { return true; } // no other window holds work
    void exit() override { ++exits; }
    bool has(const shell::Window&) const override { return true; }
    // Every game's folder is `folder`.
    void setFolders(const QString& folder)
    {
        for (const char* key : gameKeys())
            setGameFolder(QLatin1String(key), folder);
    }
};

} // namespace testsupport
