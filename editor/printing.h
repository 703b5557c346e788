#pragma once

#include "platform/status.h"
#include "setup/printout.h"

class QWidget;

namespace editor {

// Prints at once on the default printer, with no dialog before and no message after. With no
// printer, or when the job fails, says so and offers to save the printout as a PDF file instead.
void printNow(QWidget* parent, const setup::Printout& printout, const QString& suggestedFolder);

// Asks for a file and writes the printout there: plain text for ".txt", PDF for ".pdf".
void exportPrintout(QWidget* parent, const setup::Printout& printout, const QString& title,
                    const QString& suggestedFolder);

// Says under `title` that `what` ("The printout") could not be saved as `path`, and `why`:
// nothing was saved.
void tellNotSaved(QWidget* parent, const QString& title, const QString& what, const QString& path,
                  const platform::Status& why);

} // namespace editor
