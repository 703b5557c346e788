#pragma once

#include <QUndoCommand>

class QUndoStack;

#include <cstdint>
#include <optional>
#include <vector>

namespace editor {

class Panel;

// One value box changed, by a pick or a copy, to undo and redo: the value it held before and
// after, on its list or not.
class SetValue : public QUndoCommand
{
public:
    using Value = std::optional<std::int32_t>;
    SetValue(Panel& panel, int setting, Value from, Value to, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

    [[nodiscard]] const Panel& panel() const { return m_panel; }
    [[nodiscard]] SetValue* copy(QUndoCommand* parent) const;

private:
    Panel& m_panel;
    int m_setting;
    Value m_from;
    Value m_to;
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

// Takes the steps that change `panel` out of `stack`, as when the panel shows a file anew; the
// other panel's steps stay, in their order, done or undone as they were.
void dropStepsOf(QUndoStack& stack, const Panel& panel);

} // namespace editor
