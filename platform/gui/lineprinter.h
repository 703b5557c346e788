#pragma once

#include <QByteArray>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;

namespace platform {

// Draws a document the way a line printer prints it: each line below the last in the system's
// fixed-pitch font at its default size, text at distances from the left edge of the printable
// area, and a new page when the next line no longer fits.
class LinePrinter
{
public:
    // Starts the document on `device`; see isActive().
    explicit LinePrinter(QPagedPaintDevice& device);
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    // False when the device could not be started.
    [[nodiscard]] bool isActive() const { return m_painter.isActive(); }

    // The width of a text, and of one column (the font's average character width), in the
    // device's units.
    [[nodiscard]] double width(const QString& text) const;
    [[nodiscard]] double columnWidth() const;

    // Draws `text` at `x` on the current line.
    void draw(double x, const QString& text);
    // Moves to the next line.
    void endLine();
    // Ends the document and hands it over; false when the device failed.
    [[nodiscard]] bool end();

private:
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    std::optional<QFontMetricsF> m_metrics; // of the font on the device, once started
    double m_y = 0;                         // top of the current line
};

// What a document draws, line by line.
using Drawing = std::function<void(LinePrinter&)>;

enum class PrintStatus
{
    Printed,   // handed to the default printer
    NoPrinter, // the system has no default printer
    Failed,    // the printer could not take the job
};

// Prints a document on the system's default printer at once, with no dialog.
[[nodiscard]] PrintStatus printOnDefaultPrinter(const QString& documentName,
                                                const Drawing& drawing);

// The same drawing as the bytes of a PDF file; empty when it could not be made.
[[nodiscard]] QByteArray pdfDocument(const QString& documentName, const Drawing& drawing);

} // namespace platform
