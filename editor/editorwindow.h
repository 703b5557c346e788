#pragma once

#include "editor/game.h"

#include <QMainWindow>

#include <array>
#include <memory>

namespace shell {
class Navigator;
}

namespace editor {

class Panel;

// What a program tells its editor window.
struct EditorContext
{
    shell::Navigator* navigator = nullptr; // the start window and the other editor
    bool standalone = false; // braxo, torvek: no navigation; reads its own INI, checks the game
    QString programFolder;   // where a standalone editor looks for its INI file
    QString helpDocument;    // ":/help/braxo.html"
};

// frmNascar or frmIndyCar: two panels of one game side by side, built from the game's table.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    EditorWindow(const Game& game, EditorContext context, QWidget* parent = nullptr);
    ~EditorWindow() override;

    [[nodiscard]] const Game& game() const { return m_game; }
    // Panel 1 or 2.
    [[nodiscard]] Panel& panel(int number) const { return *m_panels[number - 1]; }

private:
    const Game& m_game;
    EditorContext m_context;
    std::array<std::unique_ptr<Panel>, 2> m_panels;
};

} // namespace editor
