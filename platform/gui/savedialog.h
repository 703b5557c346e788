#pragma once

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace platform {

struct SaveDialogOptions
{
    QString title;
    QString folder;    // where the dialog starts
    QString filter;    // "Setting files (*.stg)"
    QString suffix;    // added when the name has none: "stg"
    QString name = {}; // the file name filled in at first
};

// The platform's file-save dialog, which asks before overwriting. Empty when cancelled.
[[nodiscard]] QString getSaveFileName(QWidget* parent, const SaveDialogOptions& options);

// The suffix of the first pattern of a file type: "PDF files (*.pdf)" gives "pdf".
[[nodiscard]] QString suffixOfFilter(const QString& filter);

namespace savedialog {
// The dialog getSaveFileName shows, not yet shown.
[[nodiscard]] std::unique_ptr<QFileDialog> make(QWidget* parent, const SaveDialogOptions& options);
// Tests: the next dialogs return these names without showing (an empty name cancels), and the
// options they were opened with are kept.
void setNextFileNames(const QStringList& names);
[[nodiscard]] SaveDialogOptions lastOptions();
} // namespace savedialog

} // namespace platform
