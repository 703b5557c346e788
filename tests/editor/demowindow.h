#pragma once

#include "editor/editorwindow.h"
#include "tests/games.h"
#include "tools/demogame.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace testsupport {

// An editor window on a demo folder of its game, for the tests of how a window looks and feels.
struct DemoWindow
{
    QTemporaryDir dir;
    FakeNavigator nav;
    std::unique_ptr<editor::EditorWindow> window;

    // Opens the window, shown and active when `shown`; false when that fails.
    [[nodiscard]] bool open(const editor::Game& game, bool shown)
    {
        if (!tools::makeDemoGame(game, dir.path()).ok())
            return false;
        nav.setFolders(dir.path());
        window = std::make_unique<editor::EditorWindow>(
            game, editor::EditorContext{&nav, nullptr, {}, {}});
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        if (!shown)
            return true;
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
};

} // namespace testsupport
