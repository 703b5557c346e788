#pragma once

#include "editor/editorwindow.h"
#include "shell/program.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tools/demogame.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace testsupport {

// An editor window on a demo folder of its game, for the tests of how a window looks and feels.
struct DemoWindow
{
    enum class Kind
    {
        Hidden,
        Shown, // shown and active
        Alone, // shown and active, as a program's only window
    };

    QTemporaryDir dir;
    FakeNavigator nav;
    shell::Program program{"alone"};
    std::unique_ptr<editor::EditorWindow> window;

    // Opens the window; false when that fails.
    [[nodiscard]] bool open(const setup::Game& game, Kind kind)
    {
        if (!tools::makeDemoGame(game, dir.path()).ok())
            return false;
        nav.setFolders(dir.path());
        editor::EditorContext context{&nav, nullptr, {}, {}};
        if (kind == Kind::Alone) {
            program.games = {&game.info};
            const QByteArray ini =
                "[Paths]\n" + QByteArray(game.info.iniKey) + "=" + dir.path().toUtf8() + "\n";
            if (!writeBytes(dir.filePath(program.iniFileName()), ini))
                return false;
            context = {nullptr, &program, dir.path(), {}};
        }
        window = std::make_unique<editor::EditorWindow>(game, context);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        if (kind == Kind::Hidden)
            return true;
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
};

} // namespace testsupport
