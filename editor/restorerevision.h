#pragma once

#include "editor/panelcommands.h"
#include "setup/settingrecord.h"

#include <optional>

namespace editor {

// A revision of a file's history brought back into the panel that shows the file: every box
// takes its value, and the record behind them is the revision's, the fields no box shows
// included, for the next save to write whole. One step to undo.
class RestoreRevision : public SetSettings
{
public:
    RestoreRevision(setup::SetupDocument& document, const setup::SettingRecord& revision,
                    const QString& text);
    // Whether it would change nothing: no box, and no field that no box shows.
    [[nodiscard]] bool changesNothing() const;
    void undo() override;
    void redo() override;

    [[nodiscard]] RestoreRevision* copy(QUndoCommand* parent) const override;

private:
    RestoreRevision(const RestoreRevision& other, QUndoCommand* parent);

    setup::SettingRecord m_revision;
    std::optional<setup::SettingRecord> m_former; // the record brought back before, if any
};

} // namespace editor
