#include "editor/panelcommands.h"

#include "editor/panel.h"

namespace editor {

SetValue::SetValue(Panel& panel, int setting, std::optional<int> from, std::optional<int> to,
                   QUndoCommand* parent)
    : QUndoCommand(parent), m_panel(panel), m_setting(setting), m_from(from), m_to(to)
{}

void SetValue::undo()
{
    m_panel.choose(m_setting, m_from);
}

void SetValue::redo()
{
    m_panel.choose(m_setting, m_to);
}

CopySettings::CopySettings(const Panel& source, Panel& target, const std::vector<int>& settings,
                           const QString& text)
    : QUndoCommand(text)
{
    for (int i : settings) {
        // A value on no list stays where it is: it has no entry to carry.
        const auto position = source.model().position(i);
        if (position && position != target.model().position(i))
            new SetValue(target, i, target.model().position(i), position, this);
    }
}

} // namespace editor
