/*
 * Makes the undo steps that change setup documents and takes one document's steps out of a stack.
 * A change to several settings is one parent step with a child step for each box whose value
 * differs, and QUndoCommand's own undo and redo run those children. Carrying a whole panel also
 * swaps the target's record, after the children have run. Steps hold their document by reference,
 * so a document must outlive the steps that name it.
 */
#include "editor/panelcommands.h"

#include "setup/setupdocument.h"

#include <QUndoStack>

namespace editor {
namespace {

// What `source` holds of `settings`: a value on no list goes across as it is; a box that shows
// nothing has nothing to carry.
SetSettings::Values held(const setup::SetupDocument& source, const std::vector<int>& settings)
{
    SetSettings::Values values;
    for (int i : settings) {
        if (const auto value = source.value(i))
            values.emplace_back(i, value);
    }
    return values;
}

} // namespace

DocumentStep::DocumentStep(setup::SetupDocument& document, const QString& text,
                           QUndoCommand* parent)
    : QUndoCommand(text, parent), m_document(document)
{}

SetValue::SetValue(setup::SetupDocument& document, int setting, Value from, Value to,
                   QUndoCommand* parent)
    : DocumentStep(document, {}, parent), m_setting(setting), m_from(from), m_to(to)
{}

void SetValue::undo()
{
    document().setValue(m_setting, m_from);
}

void SetValue::redo()
{
    document().setValue(m_setting, m_to);
}

SetValue* SetValue::copy(QUndoCommand* parent) const
{
    auto* c = new SetValue(document(), m_setting, m_from, m_to, parent);
    c->setText(text());
    return c;
}

PickValue::PickValue(setup::SetupDocument& document, int setting, Value from, Value to,
                     const QString& text, int streak, QUndoCommand* parent)
    : SetValue(document, setting, from, to, parent), m_streak(streak)
{
    setText(text);
}

int PickValue::id() const
{
    return 1; // the one kind of step that merges
}

bool PickValue::mergeWith(const QUndoCommand* other)
{
    // The stack offers a merge only between steps with the same id, and QUndoCommand's default of
    // -1 never merges, so `other` is a PickValue here.
    const auto& next = static_cast<const PickValue&>(*other);
    if (&next.document() != &document() || next.setting() != setting() || m_streak < 0 ||
        next.m_streak != m_streak)
        return false;
    setTo(next.to());
    // The first pick's `from` stays: 3 to 5 joined by 5 to 8 undoes to 3. Joined by 5 to 3 it
    // changes nothing, and the stack deletes an obsolete step.
    setObsolete(from() == to());
    return true;
}

PickValue* PickValue::copy(QUndoCommand* parent) const
{
    return new PickValue(document(), setting(), from(), to(), text(), -1, parent);
}

SetSettings::SetSettings(setup::SetupDocument& target, const Values& values, const QString& text,
                         QUndoCommand* parent)
    : DocumentStep(target, text, parent)
{
    for (const auto& [setting, value] : values) {
        // `from` is the target's value at this moment, so build the step just before pushing it.
        // The child belongs to this step, which deletes it.
        if (value != target.value(setting))
            new SetValue(target, setting, target.value(setting), value, this);
    }
}

SetSettings::SetSettings(const SetSettings& other, QUndoCommand* parent)
    : DocumentStep(other.document(), other.text(), parent), m_whenUndone(other.m_whenUndone)
{
    // Children are copied as they stand, without comparing with the target again: it may hold
    // their values already, and a comparison would then drop them.
    for (int i = 0; i < other.childCount(); ++i)
        (void)static_cast<const SetValue*>(other.child(i))->copy(this);
}

void SetSettings::undo()
{
    QUndoCommand::undo();
    if (m_whenUndone)
        m_whenUndone();
}

SetSettings* SetSettings::copy(QUndoCommand* parent) const
{
    return new SetSettings(*this, parent);
}

CopySettings::CopySettings(const setup::SetupDocument& source, setup::SetupDocument& target,
                           const std::vector<int>& settings, const QString& text, bool wholePanel)
    : SetSettings(target, held(source, settings), text), m_former(target.record())
{
    if (wholePanel && !target.holdsSetup() && source.holdsSetup())
        m_carried = source.recordToSave();
}

CopySettings::CopySettings(const CopySettings& other, QUndoCommand* parent)
    : SetSettings(other, parent), m_carried(other.m_carried), m_former(other.m_former)
{}

CopySettings* CopySettings::copy(QUndoCommand* parent) const
{
    return new CopySettings(*this, parent);
}

void CopySettings::undo()
{
    SetSettings::undo();
    if (m_carried)
        document().setCarriedRecord(m_former, false);
}

void CopySettings::redo()
{
    QUndoCommand::redo();
    if (m_carried)
        document().setCarriedRecord(*m_carried, true);
}

void dropStepsOf(QUndoStack& stack, const setup::SetupDocument& document)
{
    std::vector<QUndoCommand*> kept;
    int done = 0;
    for (int i = 0; i < stack.count(); ++i) {
        // The window pushes document steps alone.
        const auto& step = static_cast<const DocumentStep&>(*stack.command(i));
        if (&step.document() == &document)
            continue;
        kept.push_back(step.copy(nullptr));
        // Counts the kept steps below the stack's index: of five steps with index 3, dropping the
        // first and the last keeps three, two of them done.
        done += i < stack.index() ? 1 : 0;
    }
    if (int(kept.size()) == stack.count()) {
        // Nothing to drop: the stack stays untouched, and the copies, still owned here, are
        // deleted.
        qDeleteAll(kept);
        return;
    }
    // A step sets values: pushing it (which does it) and undoing it again leave every box as it is.
    stack.clear();
    for (QUndoCommand* step : kept)
        stack.push(step);
    // Each push left its step done; this undoes those above `done`, last first.
    stack.setIndex(done);
}

} // namespace editor
