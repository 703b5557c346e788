#pragma once

#include "editor/game.h"
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "shell/navigator.h"

#include <QList>
#include <QString>
#include <QTest>

#include <utility>

// The games and a navigator that only records, for the tests of windows.
namespace testsupport {

inline const editor::Game& gameNamed(const QString& key)
{
    return key == QLatin1String("nascar") ? nascar::game() : indycar::game();
}

inline constexpr const char* GameKeys[] = {"nascar", "indycar"};

// A column "game" and one test row for each game.
inline void gameRows()
{
    QTest::addColumn<QString>("game");
    for (const char* key : GameKeys)
        QTest::newRow(key) << QString::fromLatin1(key);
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
    void moveTo(shell::Window to, QWidget* from) override { moves.append({to, from}); }
    void show(shell::Window to) override { shown.append(to); }
    void exit() override { ++exits; }
    bool has(shell::Window) const override { return true; }
};

} // namespace testsupport
