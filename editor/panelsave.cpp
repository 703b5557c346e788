// The panel's saves: Save, Save As and the copies written for Save to Tracks.
#include "editor/dosnamequestion.h"
#include "editor/panel.h"
#include "editor/paths.h"
#include "platform/messagebox.h"
#include "platform/savedialog.h"

#include <QComboBox>

namespace editor {

bool Panel::refuseWithoutSetup(bool named)
{
    if (m_model.showsFile() || (named && m_model.holdsSetup()))
        return false;
    platform::message(m_window, QStringLiteral("Nothing to Save"),
                      {QStringLiteral("Panel %1 shows no setting file.").arg(m_number),
                       m_model.holdsSetup()
                           ? QStringLiteral("Its setup, copied from the other panel, needs a "
                                            "name: use Save As.")
                           : QStringLiteral("Pick a track and a setting file, open one, or copy "
                                            "the whole other panel into this one.")});
    return true;
}

bool Panel::saveTo(const QString& path)
{
    const platform::WriteResult result = m_model.saveFileAs(path);
    if (!result.ok()) {
        platform::message(
            m_window, QStringLiteral("Cannot Save Setting File"),
            {QStringLiteral("\"%1\" could not be written: %2").arg(native(path), result.error()),
             result.fileChanged ? QStringLiteral("The file may now hold part of the new values.")
                                : QStringLiteral("Nothing was saved.")});
        return false;
    }
    showModel(); // the marks of unsaved changes go
    return true;
}

void Panel::save()
{
    if (!refuseWithoutSetup(false))
        (void)saveTo(m_model.currentFile());
}

void Panel::saveAs()
{
    if (refuseWithoutSetup(true))
        return;
    const QString chosen = platform::getSaveFileName(
        m_window, {QStringLiteral("Save Setting File %1 As").arg(m_number), folder(),
                   QStringLiteral("Setting files (*.stg)"), QStringLiteral("stg"),
                   QFileInfo(m_model.currentFile()).fileName()});
    if (chosen.isEmpty())
        return;
    const std::optional<QString> path = askDosPath(m_window, chosen);
    if (path && saveTo(*path))
        showSaved(*path);
}

// Saved into the folder of the panel's own file: list it, and show it as the panel's file.
void Panel::showSaved(const QString& path)
{
    if (folder().isEmpty() || !sameFolder(QFileInfo(path).absolutePath(), folder()))
        return;
    if (m_outside) {
        (void)open(path);
        return;
    }
    if (!m_files.refresh().ok())
        return;
    fillFileBox();
    const auto saved = m_files.names().indexOf(QFileInfo(path).fileName());
    if (saved >= 0) {
        m_fileBox->setCurrentIndex(int(saved));
        selectFile(int(saved));
    }
}

platform::Status Panel::writeCopy(const QString& path)
{
    if (!platform::sameFile(path, m_model.currentFile()))
        return writeSetup(path, m_model.recordToSave());
    platform::WriteResult saved = m_model.saveFileAs(path);
    if (saved.ok())
        showModel();
    return saved;
}

} // namespace editor
