#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

struct OpenDialogOptions
{
    QString title;
    QString folder; // where the dialog starts
    QString filter; // "Setting files (*.stg)"
};

// The platform's dialog that picks an existing file. Empty when cancelled.
[[nodiscard]] QString getOpenFileName(QWidget* parent, const OpenDialogOptions& options);

namespace opendialog {
// Tests: the next dialogs return these names without showing (an empty name cancels), and the
// options they were opened with are kept.
void setNextFileNames(const QStringList& names);
[[nodiscard]] OpenDialogOptions lastOptions();
} // namespace opendialog

} // namespace platform
