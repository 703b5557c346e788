/*
 * Asks the user for a file name to save under, or hands out names queued beforehand without
 * showing a dialog. Both paths share one process-wide state, which also keeps the latest request's
 * options.
 */
#include "platform/savedialog.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace platform {
namespace {

struct Answers
{
    bool on = false;
    QStringList names;
    SaveDialogOptions last;
};

Answers& answers()
{
    static Answers a;
    return a;
}

} // namespace

QString suffixOfFilter(const QString& filter)
{
    // Only the first pattern counts: "Text (*.txt *.log)" gives "txt", while "All files (*)" gives
    // an empty string.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const auto match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString getSaveFileName(QWidget* parent, const SaveDialogOptions& options)
{
    answers().last = options;
    // A used-up queue answers as a cancelled dialog does, with an empty string.
    if (answers().on)
        return answers().names.isEmpty() ? QString() : answers().names.takeFirst();

    QFileDialog dialog(parent, options.title, options.folder, options.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(options.suffix);
    if (!options.name.isEmpty())
        dialog.selectFile(options.name);
    // A name typed without a suffix takes the suffix of the file type chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        // A filter without a suffix leaves the earlier default in place.
        const QString suffix = suffixOfFilter(f);
        if (!suffix.isEmpty())
            dialog.setDefaultSuffix(suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

namespace savedialog {

void setNextFileNames(const QStringList& names)
{
    // Nothing turns this off again, so even an empty list keeps the real dialog from opening.
    answers().on = true;
    answers().names = names;
}

SaveDialogOptions lastOptions()
{
    return answers().last;
}

} // namespace savedialog
} // namespace platform
