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

CopySettings::CopySettings(const Panel& source, Panel& target, const std::vector<int>& settings,
                           const QString& text)
    : QUndoCommand(text)
{
    for (int i : settings) {
        // A value on no list goes across as it is; a box that shows nothing has nothing to carry.
        const auto value = source.model().value(i);
        if (value && value != target.model().value(i))
            new SetValue(target, i, target.model().value(i), value, this);
    }
}

} // namespace editor
