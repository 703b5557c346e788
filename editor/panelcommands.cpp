#include "editor/panelcommands.h"

#include "editor/panel.h"

#include <QUndoStack>

namespace editor {
namespace {

// The panel a step changes: each step changes boxes of one panel.
const Panel* panelOf(const QUndoCommand& step)
{
    if (const auto* set = dynamic_cast<const SetValue*>(&step))
        return &set->panel();
    return step.childCount() > 0 ? panelOf(*step.child(0)) : nullptr;
}

QUndoCommand* copyOf(const QUndoCommand& step, QUndoCommand* parent)
{
    if (const auto* set = dynamic_cast<const SetValue*>(&step))
        return set->copy(parent);
    auto* copy = new QUndoCommand(step.text(), parent);
    for (int i = 0; i < step.childCount(); ++i)
        copyOf(*step.child(i), copy);
    return copy;
}

} // namespace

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

SetValue* SetValue::copy(QUndoCommand* parent) const
{
    auto* c = new SetValue(m_panel, m_setting, m_from, m_to, parent);
    c->setText(text());
    return c;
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

void dropStepsOf(QUndoStack& stack, const Panel& panel)
{
    std::vector<QUndoCommand*> kept;
    int done = 0;
    for (int i = 0; i < stack.count(); ++i) {
        const QUndoCommand& step = *stack.command(i);
        if (panelOf(step) == &panel)
            continue;
        kept.push_back(copyOf(step, nullptr));
        done += i < stack.index() ? 1 : 0;
    }
    if (int(kept.size()) == stack.count()) {
        qDeleteAll(kept);
        return;
    }
    // A step sets values: pushing it (which does it) and undoing it again leave every box as it is.
    stack.clear();
    for (QUndoCommand* step : kept)
        stack.push(step);
    stack.setIndex(done);
}

} // namespace editor
