#pragma once

#include "platform/status.h"
#include "setup/printout.h"

class QWidget;

namespace editor {

// Where the save dialog of an export starts: the name it suggests, without a suffix ("race",
// "race vs qualify"), and the folder it opens in until an export has been saved.
struct ExportPlace
{
    QString name;
    QString firstFolder;
};

// The folder the save dialogs of exports open in: the one the last export went to, remembered in
// the program's own settings, else `first`.
[[nodiscard]] QString exportFolder(const QString& first);
// Remembers the folder of `path`, an export just saved, for the next.
void rememberExport(const QString& path);

// Prints at once on the default printer, with no dialog before and no message after. With no
// printer, or when the job fails, says so and offers to save the printout as a PDF file instead.
void printNow(QWidget* parent, const setup::Printout& printout, const ExportPlace& place);

// Asks for a file and writes the printout there: plain text for ".txt", PDF for ".pdf".
void exportPrintout(QWidget* parent, const setup::Printout& printout, const QString& title,
                    const ExportPlace& place);

// Says under `title` that `what` ("The printout") could not be saved as `path`, and `why`:
// nothing was saved.
void tellNotSaved(QWidget* parent, const QString& title, const QString& what, const QString& path,
                  const platform::Status& why);

} // namespace editor
