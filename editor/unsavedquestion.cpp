/*
 * Decides whether an action that would drop unsaved edits may go on. The panels with edits are
 * gathered first, so that a single question covers them all, and the answer then saves them, lets
 * them go or stops the action.
 */
#include "editor/unsavedquestion.h"

#include "editor/panel.h"
#include "platform/gui/messagebox.h"

namespace editor {
namespace {

QString whatItHolds(const Panel& panel)
{
    const setup::SetupDocument& m = panel.document();
    if (!m.showsFile())
        return QStringLiteral("Panel %1 has unsaved changes and shows no file.")
            .arg(panel.number());
    return QStringLiteral("Panel %1 has unsaved changes to \"%2\".")
        .arg(panel.number())
        .arg(panel.shownPath());
}

// Stops at the first save that does not succeed. Panels saved before it stay saved, and those
// after it are not tried.
bool saveEach(const std::vector<Panel*>& panels)
{
    for (Panel* p : panels) {
        if (!(p->document().showsFile() ? p->save() : p->saveAs()))
            return false;
    }
    return true;
}

} // namespace

bool settleUnsaved(QWidget* parent, const std::vector<Panel*>& panels)
{
    std::vector<Panel*> edited;
    QStringList lines;
    for (Panel* p : panels) {
        if (p->document().editedCount() > 0) {
            edited.push_back(p);
            lines << whatItHolds(*p);
        }
    }
    // With no edits there is no question, and the action goes on at once.
    if (edited.empty())
        return true;
    lines << QStringLiteral("Do you want to save them?");
    using platform::Answer;
    switch (platform::choose(parent, QStringLiteral("Unsaved Changes"), lines,
                             {Answer::Save, Answer::Discard})) {
    case Answer::Save:
        return saveEach(edited);
    case Answer::Discard:
        return true;
    // Whatever is neither Save nor Discard stops the action, so the edits are kept.
    default:
        return false;
    }
}

} // namespace editor
