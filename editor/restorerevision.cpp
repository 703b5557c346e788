/*
 * Brings a whole saved record back into a setup document as one undoable step. The base class
 * carries the values of the boxes, and this class swaps the document's restored record beside
 * them, so both move together on undo and redo.
 */
#include "editor/restorerevision.h"

#include "setup/setupdocument.h"

namespace editor {
namespace {

SetSettings::Values valuesOf(const setup::SetupDocument& document,
                             const setup::SettingRecord& record)
{
    // Pairs each setting's position with the record's value of its field, the form in which the
    // base class takes values.
    SetSettings::Values values;
    for (int i = 0; i < document.settingCount(); ++i)
        values.emplace_back(i, record[document.game().settings[i].field]);
    return values;
}

} // namespace

// The former restored record is read here, not at the first redo, so build the step while the
// document is still in the state that undo should return to.
RestoreRevision::RestoreRevision(setup::SetupDocument& document,
                                 const setup::SettingRecord& revision, const QString& text)
    : SetSettings(document, valuesOf(document, revision), text), m_revision(revision),
      m_former(document.restoredRecord())
{}

RestoreRevision::RestoreRevision(const RestoreRevision& other, QUndoCommand* parent)
    : SetSettings(other, parent), m_revision(other.m_revision), m_former(other.m_former)
{}

bool RestoreRevision::changesNothing() const
{
    // With the revision's values in every box, what a save writes now is the revision itself.
    return isEmpty() && document().recordToSave() == m_revision;
}

RestoreRevision* RestoreRevision::copy(QUndoCommand* parent) const
{
    return new RestoreRevision(*this, parent);
}

void RestoreRevision::undo()
{
    // Qt's base undo takes the child commands back, last first; the restored record follows after
    // them.
    QUndoCommand::undo();
    document().setRestoredRecord(m_former);
}

void RestoreRevision::redo()
{
    QUndoCommand::redo();
    document().setRestoredRecord(m_revision);
}

} // namespace editor
