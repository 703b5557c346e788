/*
 * Picks an existing file through the platform's dialog or, once names are queued, takes the next
 * name instead; either way the options of the latest call are kept.
 */
#include "platform/gui/opendialog.h"

#include <QFileDialog>

namespace platform {
namespace {

struct Answers
{
    bool on = false;
    QStringList names;
    OpenDialogOptions last;
};

Answers& answers()
{
    static Answers a;
    return a;
}

} // namespace

QString getOpenFileName(QWidget* parent, const OpenDialogOptions& options)
{
    answers().last = options;
    if (answers().on)
        return answers().names.isEmpty() ? QString() : answers().names.takeFirst();
    return QFileDialog::getOpenFileName(parent, options.title, options.folder, options.filter);
}

namespace opendialog {

void setNextFileNames(const QStringList& names)
{
    // Even an empty list turns this on, and dialogs then count as cancelled.
    answers().on = true;
    answers().names = names;
}

OpenDialogOptions lastOptions()
{
    return answers().last;
}

} // namespace opendialog
} // namespace platform
