#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QWidget;

namespace platform {

// What a file dialog opens with.
struct FileDialogOptions
{
    QString title;
    QString folder;      // where the dialog starts
    QString filter = {}; // "Setting files (*.stg)"
    QString suffix = {}; // save: added when the name has none, "stg"
    QString name = {};   // save: the file name filled in at first
};

// The platform's dialog that picks an existing file. Empty when cancelled.
[[nodiscard]] QString getOpenFileName(QWidget* parent, const FileDialogOptions& options);
// The platform's file-save dialog, which asks before overwriting. Empty when cancelled.
[[nodiscard]] QString getSaveFileName(QWidget* parent, const FileDialogOptions& options);
// The platform's dialog that picks an existing folder, starting in `folder`. Empty when cancelled.
[[nodiscard]] QString getExistingFolder(QWidget* parent, const QString& title,
                                        const QString& folder);

// The suffix of the first pattern of a file type: "PDF files (*.pdf)" gives "pdf".
[[nodiscard]] QString suffixOfFilter(const QString& filter);

namespace filedialog {
// The dialog getSaveFileName shows, not yet shown.
[[nodiscard]] std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent,
                                                          const FileDialogOptions& options);
// Tests: the next dialogs of every kind (open, save, folder) return these answers in turn without
// showing (an empty one cancels), and the options the last one opened with are kept.
void setNextAnswers(const QStringList& answers);
[[nodiscard]] FileDialogOptions lastOptions();
} // namespace filedialog

} // namespace platform
