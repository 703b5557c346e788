/*
 * Asks for a folder through Qt's dialog or, once setNextFolders() has run, takes the answer from a
 * shared queue.
 */
#include "platform/gui/folderdialog.h"

#include <QFileDialog>

namespace platform {
namespace {

struct Answers
{
    bool on = false;
    QStringList folders;
    QString lastStart;
};

Answers& answers()
{
    static Answers a;
    return a;
}

} // namespace

QString getExistingFolder(QWidget* parent, const QString& title, const QString& folder)
{
    answers().lastStart = folder;
    // A used-up queue still answers, with an empty string, so no dialog opens.
    if (answers().on)
        return answers().folders.isEmpty() ? QString() : answers().folders.takeFirst();
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

namespace folderdialog {

void setNextFolders(const QStringList& folders)
{
    answers().on = true;
    answers().folders = folders;
}

QString lastStart()
{
    return answers().lastStart;
}

} // namespace folderdialog
} // namespace platform
