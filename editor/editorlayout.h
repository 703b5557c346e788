#pragma once

#include "editor/editoractions.h"
#include "setup/game.h"

#include <array>
#include <vector>

class QLabel;
class QWidget;

namespace editor {

class Panel;

// The central widget of an editor window and the labels that mark differences.
struct EditorLayout
{
    QWidget* central = nullptr;
    std::vector<QLabel*> rowLabels; // the label that marks each setting
};

// Places both panels' boxes where the game's table puts them, with the labels, the car picture
// and a button for each command that has one; each button triggers its action. Alone (no start
// window), the navigation buttons and the title behind them are hidden.
[[nodiscard]] EditorLayout buildEditorLayout(QWidget* window, const setup::Game& game,
                                             const std::array<Panel*, 2>& panels,
                                             const EditorActions& actions, bool alone);

} // namespace editor
