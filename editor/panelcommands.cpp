#include "editor/panelcommands.h"

#include "editor/panel.h"

namespace editor {

SetValue::SetValue(Panel& panel, int setting, Value from, Value to, QUndoCommand* parent)
    : QUndoCommand(parent), m_panel(panel), m_setting(setting), m_from(from), m_to(to)
{}

void SetValue::undo()
{
    m_panel.setValue(m_setting, m_from);
}

void SetValue::redo()
{
    m_panel.setValue(m_setting, m_to);
}

SetSettings::SetSettings(Panel& target, const Values& values, const QString& text)
    : QUndoCommand(text)
{
    for (const auto& [setting, value] : values) {
        if (value != target.model().value(setting))
            new SetValue(target, setting, target.model().value(setting), value, this);
    }
}

namespace {

// What `source` holds of `settings`: a value on no list goes across as it is; a box that shows
// nothing has nothing to carry.
SetSettings::Values held(const Panel& source, const std::vector<int>& settings)
{
    SetSettings::Values values;
    for (int i : settings) {
        if (const auto value = source.model().value(i))
            values.emplace_back(i, value);
    }
    return values;
}

} // namespace

CopySettings::CopySettings(const Panel& source, Panel& target, const std::vector<int>& settings,
                           const QString& text)
    : SetSettings(target, held(source, settings), text)
{}

} // namespace editor
