/*
 * Makes changes to a panel's values into steps for a QUndoStack. The basic step holds one
 * setting's value before and after, and a larger step is a parent whose children are such steps,
 * so Qt's own undo and redo run them. A copy between panels may also carry the source's record.
 * Every step keeps a reference to its panel, so the panel must outlive it.
 */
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
    if (const auto* copy = dynamic_cast<const CopySettings*>(&step))
        return &copy->panel();
    // A grouping step is judged by its first child. One without children gives null, which matches
    // no panel, so dropStepsOf keeps it.
    return step.childCount() > 0 ? panelOf(*step.child(0)) : nullptr;
}

QUndoCommand* copyOf(const QUndoCommand& step, QUndoCommand* parent)
{
    if (const auto* set = dynamic_cast<const SetValue*>(&step))
        return set->copy(parent);
    // Tested before the general case below, which would copy the children but lose the carried
    // record.
    if (const auto* copy = dynamic_cast<const CopySettings*>(&step))
        return copy->copy(parent);
    auto* copy = new QUndoCommand(step.text(), parent);
    for (int i = 0; i < step.childCount(); ++i)
        copyOf(*step.child(i), copy);
    return copy;
}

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

SetValue::SetValue(Panel& panel, int setting, Value from, Value to, QUndoCommand* parent)
    : QUndoCommand(parent), m_panel(panel), m_setting(setting), m_from(from), m_to(to)
{}

void SetValue::undo()
{
    // Panel::setValue emits changed() but not edited(), which is kept for a user's pick.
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

SetSettings::SetSettings(Panel& target, const Values& values, const QString& text,
                         QUndoCommand* parent)
    : QUndoCommand(text, parent)
{
    for (const auto& [setting, value] : values) {
        // Values the target already shows add no child, so the step may end up with none.
        if (value != target.model().value(setting))
            new SetValue(target, setting, target.model().value(setting), value, this);
    }
}

CopySettings::CopySettings(const Panel& source, Panel& target, const std::vector<int>& settings,
                           const QString& text, bool wholePanel)
    : SetSettings(target, held(source, settings), text), m_target(target),
      m_former(target.model().record())
{
    if (wholePanel && !target.model().holdsSetup() && source.model().holdsSetup())
        m_carried = source.model().recordToSave();
}

// The base gets no values, so it adds no children from what the panel shows now; the loop copies
// the recorded ones with their old before and after values.
CopySettings::CopySettings(const CopySettings& other, QUndoCommand* parent)
    : SetSettings(other.m_target, {}, other.text(), parent), m_target(other.m_target),
      m_carried(other.m_carried), m_former(other.m_former)
{
    for (int i = 0; i < other.childCount(); ++i)
        (void)static_cast<const SetValue*>(other.child(i))->copy(this);
}

CopySettings* CopySettings::copy(QUndoCommand* parent) const
{
    return new CopySettings(*this, parent);
}

void CopySettings::undo()
{
    QUndoCommand::undo();
    if (m_carried)
        m_target.carryRecord(m_former, false);
}

void CopySettings::redo()
{
    QUndoCommand::redo();
    if (m_carried)
        m_target.carryRecord(*m_carried, true);
}

// Rebuilds the stack from copies, because clear() deletes the steps it holds. With five steps,
// index 3 and the first and third dropped, three are kept and `done` is 1, so setIndex(1) undoes
// the last two.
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
