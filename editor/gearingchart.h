#pragma once

#include "setup/gearing.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QPainter;

namespace editor {

// What the chart draws of one panel.
struct ChartPanel
{
    QString file; // the name of the file it shows, or "no file"; empty when it shows no setup
    std::vector<setup::Tenths> speeds; // each gear's road speed at the limit, first gear first
};

// A gear chart: engine speed in per cent of its limit against road speed, each gear a line from
// zero to the limit, and the shifts up drawn as the drop from the limit to the next gear (the
// saw-tooth), panel 1 in its colour with whole lines and panel 2 in its own with dashes. Drawn
// with QPainter on the window's palette, so it follows light and dark themes.
class GearingChart : public QWidget
{
    Q_OBJECT

public:
    explicit GearingChart(QWidget* parent);

    // What to draw; `speedAxis` names the road speed's unit ("Road speed (mph)").
    void setPanels(std::array<ChartPanel, 2> panels, const QString& speedAxis);
    // The chart as a picture of its size, at the pixel ratio of its screen.
    [[nodiscard]] QImage picture() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Frame; // where the plot lies and how its figures map onto it
    void paint(QPainter& p, const QRectF& area) const;
    [[nodiscard]] Frame frame(const QRectF& area) const;
    [[nodiscard]] QString legendName(int panel) const;
    [[nodiscard]] std::array<QPointF, 2> legendPlaces(const QRectF& area) const;
    void paintLegend(QPainter& p, const QRectF& area) const;
    void paintAxes(QPainter& p, const Frame& f) const;
    void paintPanel(QPainter& p, const Frame& f, int panel) const;
    [[nodiscard]] QString description() const;

    std::array<ChartPanel, 2> m_panels;
    QString m_speedAxis;
};

} // namespace editor
