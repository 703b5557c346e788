#pragma once

#include <QUndoCommand>

#include <optional>
#include <vector>

namespace editor {

class Panel;

// One pick in a value box, to undo and redo.
class SetValue : public QUndoCommand
{
public:
    SetValue(Panel& panel, int setting, std::optional<int> from, std::optional<int> to,
             QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    Panel& m_panel;
    int m_setting;
    std::optional<int> m_from;
    std::optional<int> m_to;
};

// Settings carried from one panel to the other: one step however many boxes it changes.
class CopySettings : public QUndoCommand
{
public:
    CopySettings(const Panel& source, Panel& target, const std::vector<int>& settings,
                 const QString& text);
    // Whether it would change no box.
    [[nodiscard]] bool isEmpty() const { return childCount() == 0; }
};

} // namespace editor
