#pragma once

#include "setup/settingrecord.h"

#include <QUndoCommand>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QUndoStack;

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

// Values given to some of a panel's boxes at once: one step however many boxes it changes.
class SetSettings : public QUndoCommand
{
public:
    using Values = std::vector<std::pair<int, SetValue::Value>>; // setting, value
    SetSettings(Panel& target, const Values& values, const QString& text,
                QUndoCommand* parent = nullptr);
    // Whether it would change no box.
    [[nodiscard]] bool isEmpty() const { return childCount() == 0; }
};

// Settings carried from one panel to the other. A whole panel copied into one that holds no
// setup carries its record too, so that the target holds a whole setup, fields no box shows
// included, and Save As can write it.
class CopySettings : public SetSettings
{
public:
    CopySettings(const Panel& source, Panel& target, const std::vector<int>& settings,
                 const QString& text, bool wholePanel = false);
    void undo() override;
    void redo() override;

    [[nodiscard]] const Panel& panel() const { return m_target; }
    [[nodiscard]] CopySettings* copy(QUndoCommand* parent) const;

private:
    CopySettings(const CopySettings& other, QUndoCommand* parent);

    Panel& m_target;
    std::optional<setup::SettingRecord> m_carried; // the source's record, when it is carried
    setup::SettingRecord m_former;                 // the target's record before
};

// Takes the steps that change `panel` out of `stack`, as when the panel shows a file anew; the
// other panel's steps stay, in their order, done or undone as they were.
void dropStepsOf(QUndoStack& stack, const Panel& panel);

} // namespace editor
