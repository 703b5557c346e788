#include "platform/gui/lineprinter.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {
namespace {

[[nodiscard]] bool run(QPagedPaintDevice& device, const Drawing& drawing)
{
    LinePrinter printer(device);
    if (!printer.isActive())
        return false;
    drawing(printer);
    return printer.end();
}

} // namespace

LinePrinter::LinePrinter(QPagedPaintDevice& device) : m_device(device)
{
    if (!m_painter.begin(&device))
        return;
    // A printer has no font of its own here; a line printer's is fixed-pitch, so that every
    // character is one column wide and the columns line up as in the text form.
    m_painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_metrics.emplace(m_painter.font(), &device);
}

double LinePrinter::width(const QString& text) const
{
    return m_metrics ? m_metrics->horizontalAdvance(text) : 0;
}

double LinePrinter::columnWidth() const
{
    return m_metrics ? m_metrics->averageCharWidth() : 0;
}

void LinePrinter::draw(double x, const QString& text)
{
    if (!m_metrics || text.isEmpty())
        return;
    // A line that no longer fits goes to the top of a new page; blank lines past the end of a
    // page are not carried over.
    if (m_y > 0 && m_y + m_metrics->height() > m_device.height()) {
        m_device.newPage();
        m_y = 0;
    }
    m_painter.drawText(QPointF(x, m_y + m_metrics->ascent()), text);
}

void LinePrinter::endLine()
{
    if (m_metrics)
        m_y += m_metrics->lineSpacing();
}

bool LinePrinter::end()
{
    return m_painter.isActive() && m_painter.end();
}

PrintStatus printOnDefaultPrinter(const QString& documentName, const Drawing& drawing)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return PrintStatus::NoPrinter;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(documentName);
    const bool printed = run(printer, drawing) && printer.printerState() != QPrinter::Error &&
                         printer.printerState() != QPrinter::Aborted;
    return printed ? PrintStatus::Printed : PrintStatus::Failed;
}

QByteArray pdfDocument(const QString& documentName, const Drawing& drawing)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(documentName);
        writer.setCreator(QStringLiteral("Pado"));
        const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
        writer.setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        if (!run(writer, drawing))
            return {};
    }
    return buffer.data();
}

} // namespace platform
