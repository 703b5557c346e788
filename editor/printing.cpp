/*
 * Prints a printout or writes it to a text or PDF file, and tells the user when that fails.
 * Printer and PDF share one drawing callback, while text files are made from the printout
 * directly. When printing fails, the user is offered a PDF, which goes through the same save
 * helper as an export. That helper remembers the folder after a success, and the next file dialog
 * starts there.
 */
#include "editor/printing.h"

#include "platform/filekind.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/lineprinter.h"
#include "platform/gui/messagebox.h"
#include "platform/savefile.h"
#include "shell/gamepaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace editor {
namespace {

void draw(platform::LinePrinter& printer, const setup::Printout& printout)
{
    // Widths come from the printer being drawn on, so the same printout is placed anew for each
    // device, by that device's own measure.
    const auto width = [&printer](const QString& text) { return printer.width(text); };
    for (const setup::PlacedLine& line :
         setup::placePrintout(printout, printer.columnWidth(), width)) {
        for (const setup::PlacedItem& item : line)
            printer.draw(item.x, item.text);
        printer.endLine();
    }
}

platform::Drawing drawing(const setup::Printout& printout)
{
    // The callback holds `printout` by reference, so it must not be kept beyond the printout's
    // life. The callers here build it within the call that uses it.
    return [&printout](platform::LinePrinter& printer) { draw(printer, printout); };
}

// The printout's title, its first text, names the print job and the PDF document.
QString documentName(const setup::Printout& printout)
{
    for (const setup::PrintLine& line : printout) {
        // Leading empty lines are passed over, as constFirst() needs a line with at least one
        // item.
        if (!line.isEmpty())
            return line.constFirst().text;
    }
    return QStringLiteral("Printout");
}

enum class Format
{
    Text,
    Pdf
};

platform::Status write(const setup::Printout& printout, const QString& path, Format format)
{
    // As a setup save: a pipe or a device is not replaced by a file of the printout.
    if (platform::Status kind = platform::regularOrMissing(path); !kind.ok())
        return kind;
    if (format == Format::Text)
        return platform::replaceFile(path, setup::printoutText(printout).toUtf8());
    const QByteArray pdf = platform::pdfDocument(documentName(printout), drawing(printout));
    // Checked before the target is touched: an empty result must not replace a file that is
    // already there.
    if (pdf.isEmpty())
        return platform::Status::failure(QStringLiteral("the PDF could not be made"));
    return platform::replaceFile(path, pdf);
}

// The name an export of `place` is offered under, with `suffix`; none when it has no name.
QString named(const ExportPlace& place, const char* suffix)
{
    // "Panel" with "pdf" gives "Panel.pdf"; without the check, an empty name would be offered as
    // ".pdf".
    return place.name.isEmpty() ? QString() : place.name + u'.' + QLatin1String(suffix);
}

QString exportsKey()
{
    return QStringLiteral("Exports/Folder");
}

// Writes the printout to `path`; a failure is told under `title`.
void save(QWidget* parent, const setup::Printout& printout, const QString& path, Format format,
          const QString& title)
{
    const platform::Status result = write(printout, path, format);
    if (result.ok())
        rememberExport(path);
    else
        tellNotSaved(parent, title, QStringLiteral("The printout"), path, result);
}

} // namespace

QString exportFolder(const QString& first)
{
    const QString last =
        shell::programSettings(QCoreApplication::applicationName()).value(exportsKey()).toString();
    // The remembered folder may have been deleted or lie on a drive no longer there; `first` is
    // used then, as it is before any export.
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : first;
}

void rememberExport(const QString& path)
{
    // Only the folder is stored: "/home/a/list.pdf" leaves "/home/a". PDF and text exports share
    // this one key.
    shell::programSettings(QCoreApplication::applicationName())
        .setValue(exportsKey(), QFileInfo(path).absolutePath());
}

void printNow(QWidget* parent, const setup::Printout& printout, const ExportPlace& place)
{
    const platform::PrintStatus status =
        platform::printOnDefaultPrinter(documentName(printout), drawing(printout));
    if (status == platform::PrintStatus::Printed)
        return;
    const QString why =
        status == platform::PrintStatus::NoPrinter
            ? QStringLiteral("There is no default printer, so the printout was not printed.")
            : QStringLiteral("The printer could not take the printout, so it was not printed.");
    // Reached only when nothing was printed; a refusal here ends the matter with no further
    // message.
    if (!platform::ask(parent, QStringLiteral("Print"),
                       {why, QStringLiteral("Do you want to save it as a PDF file instead?")}))
        return;
    const QString title = QStringLiteral("Save Printout as PDF");
    const QString path = platform::getSaveFileName(
        parent, {title, exportFolder(place.firstFolder), QStringLiteral("PDF files (*.pdf)"),
                 QStringLiteral("pdf"), named(place, "pdf")});
    // An empty path means the dialog was cancelled, which is no failure and shows no message.
    if (!path.isEmpty())
        save(parent, printout, path, Format::Pdf, title);
}

void exportPrintout(QWidget* parent, const setup::Printout& printout, const QString& title,
                    const ExportPlace& place)
{
    const QString path =
        platform::getSaveFileName(parent, {title, exportFolder(place.firstFolder),
                                           QStringLiteral("Text files (*.txt);;PDF files (*.pdf)"),
                                           QStringLiteral("txt"), named(place, "txt")});
    if (path.isEmpty())
        return;
    // The chosen name decides the format, not the dialog's filter. Only the part after the last
    // dot counts: "list.PDF" becomes a PDF, while "list.pdf.txt" and a bare "list" become text.
    const bool pdf =
        QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    save(parent, printout, path, pdf ? Format::Pdf : Format::Text, title);
}

void tellNotSaved(QWidget* parent, const QString& title, const QString& what, const QString& path,
                  const platform::Status& why)
{
    // The three texts go into a single arg() call, which fills the places in one pass; with
    // chained calls, a "%3" within the path would itself be taken for a place to fill.
    platform::message(
        parent, title,
        {platform::sentence(QStringLiteral("%1 could not be saved as \"%2\": %3")
                                .arg(what, QDir::toNativeSeparators(path), why.error())),
         QStringLiteral("Nothing was saved; try again with another folder or name.")});
}

} // namespace editor
