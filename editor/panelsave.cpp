// The panel's saves: Save, Save As and the copies written for Save to Tracks.
#include "editor/dosnamequestion.h"
#include "editor/panel.h"
#include "platform/filehead.h"
#include "platform/filehistory.h"
#include "platform/filename.h"
#include "platform/filepath.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"

#include <QComboBox>
#include <QFileInfo>

namespace editor {

bool Panel::refuseWithoutSetup()
{
    if (m_document.holdsSetup())
        return false;
    platform::message(m_window, QStringLiteral("Nothing to Save"),
                      {QStringLiteral("Panel %1 shows no setting file.").arg(m_number),
                       QStringLiteral("Pick a track and a setting file, open one, or copy the "
                                      "whole other panel into this one.")});
    return true;
}

// A whole setup with no file behind it has nowhere to be saved but where Save As puts it.
bool Panel::offerSaveAs()
{
    const QString why =
        m_document.fileGone()
            ? QStringLiteral("Its file has gone, and the setup it kept needs a name: use Save As.")
            : QStringLiteral("Its setup, copied from the other panel, needs a name: use Save As.");
    const int chosen =
        platform::chooseVerb(m_window, QStringLiteral("Save Setting File %1").arg(m_number),
                             {QStringLiteral("Panel %1 shows no setting file.").arg(m_number), why},
                             {QStringLiteral("Save As")});
    return chosen == 0 && saveAs();
}

bool Panel::saveTo(const QString& path)
{
    const platform::WriteResult result = m_document.saveFileAs(path);
    if (!result.ok()) {
        platform::message(
            m_window, QStringLiteral("Cannot Save Setting File"),
            {platform::sentence(QStringLiteral("\"%1\" could not be written: %2")
                                    .arg(platform::shownPath(path), result.error())),
             (result.fileChanged ? QStringLiteral("The file may now hold part of the new values; ")
                                 : QStringLiteral("Nothing was saved; ")) +
                 QStringLiteral("Save As can write the setup to another file.")});
        return false;
    }
    noteSaved(path);
    return true;
}

// The boxes have followed the document's saved values already.
void Panel::noteSaved(const QString& path)
{
    if (platform::sameFile(path, m_document.currentFile())) {
        m_changedOnDisk = false;
        m_lookedAt = m_document.lastRead();
    }
    Q_EMIT changed();
    Q_EMIT saved(path);
}

bool Panel::mayOverwriteShown()
{
    if (!m_document.changedOnDisk())
        return true;
    using platform::Answer;
    const Answer answer = platform::choose(
        m_window, QStringLiteral("Setting File Changed"),
        {QStringLiteral("\"%1\" has changed on disk since panel %2 read it.")
             .arg(shownPath())
             .arg(m_number),
         QStringLiteral("Overwrite writes every value the panel shows over it. Reload shows the "
                        "file as it is now and drops the panel's changes.")},
        {Answer::Overwrite, Answer::Reload});
    if (answer == Answer::Reload)
        (void)load(m_document.currentFile());
    return answer == Answer::Overwrite;
}

bool Panel::save()
{
    if (!m_document.showsFile())
        return !refuseWithoutSetup() && offerSaveAs();
    const QString path = m_document.currentFile();
    if (!mayOverwriteShown() || !saveTo(path))
        return false;
    reportSaved(path);
    return true;
}

void Panel::reportSaved(const QString& path)
{
    Q_EMIT reported(
        QStringLiteral("Saved %1").arg(platform::shownFileName(QFileInfo(path).fileName())));
}

bool Panel::saveAs()
{
    if (refuseWithoutSetup())
        return false;
    const QString chosen = platform::getSaveFileName(
        m_window, {QStringLiteral("Save Setting File %1 As").arg(m_number), folder(),
                   QStringLiteral("Setting files (*.stg)"), QStringLiteral("stg"),
                   QFileInfo(m_document.currentFile()).fileName()});
    if (chosen.isEmpty())
        return false;
    const std::optional<QString> path = askDosPath(m_window, chosen);
    if (!path || (platform::sameFile(*path, m_document.currentFile()) && !mayOverwriteShown()) ||
        !saveTo(*path))
        return false;
    showSaved(*path);
    reportSaved(*path);
    return true;
}

// Saved into the folder of the panel's own file: list it, and show it as the panel's file.
// Anywhere else the panel still shows its file, whose changes stay unsaved; a panel with no file
// shows the one it saved, wherever it lies.
void Panel::showSaved(const QString& path)
{
    const bool here =
        !folder().isEmpty() && platform::samePlace(QFileInfo(path).absolutePath(), folder());
    if (!here && m_document.showsFile())
        return;
    if (!here || m_place.isOutside()) {
        (void)show(path);
        return;
    }
    if (!m_place.refreshFiles().ok())
        return;
    fillFileBox();
    const auto saved = m_place.files().names().indexOf(QFileInfo(path).fileName());
    if (saved >= 0) {
        m_fileBox->setCurrentIndex(int(saved));
        openFile(int(saved));
    } else {
        m_fileBox->setCurrentIndex(m_place.files().selected());
    }
}

// A copy onto the panel's own file is a save of it; one that changed on disk is left alone, as
// only Save asks what to do with it.
platform::Status Panel::writeCopy(const QString& path)
{
    const bool own = platform::sameFile(path, m_document.currentFile());
    if (own && m_document.changedOnDisk())
        return platform::Status::failure(
            QStringLiteral("it changed on disk since panel %1 read it.").arg(m_number));
    if (!own)
        platform::tellStartedFrom(path, m_document.currentFile());
    const platform::Status written =
        own ? m_document.saveFileAs(path) : writeSetup(path, m_document.recordToSave());
    if (written.ok())
        noteSaved(path);
    return written;
}

} // namespace editor
