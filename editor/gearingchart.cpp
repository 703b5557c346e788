/*
 * Lays out and paints a chart of two panels' gears, on screen or into an image, through one shared
 * paint(). setPanels() stores the data and asks for a repaint; each paint works out a new Frame
 * from that data, the font and the area, and the axes and both panels' lines are placed through
 * it. The legend is placed first in the layout, because its height decides where the plot begins.
 * No layout is kept between paints, so a new size or font needs no more than a repaint.
 */
#include "editor/gearingchart.h"

#include "editor/windowstyle.h"
#include "setup/valuelist.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace editor {
namespace {

// The engine speed axis, in per cent of the limit, and its marks.
constexpr double LimitPercent = 100;
constexpr int EngineTicks = 4;
// Panel 1's saw-tooth is the wider, so that where the panels' gears are the same it shows on
// both sides of panel 2's dashes.
constexpr double SawWidth[2] = {3.4, 2.0};

// A step for the marks of an axis up to `most`: 1, 2, 2.5 or 5 times a power of ten, about five
// marks in all.
double tickStep(double most)
{
    // `most` must be above zero, for the logarithm. For 187.5 the raw step is 37.5 and the power
    // 10; 10, 20 and 25 are too small, so the step is 50.
    const double raw = most / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * power >= raw)
            return m * power;
    }
    // Reached when the raw step is more than 5 times the power: for 35 it is 7, so the step
    // becomes 10.
    return 10 * power;
}

// The greatest road speed of either panel, in its unit; 0 when neither has one.
double mostSpeed(const std::array<ChartPanel, 2>& panels)
{
    // The speeds are whole tenths; a gear without one counts as 0 and cannot raise the maximum.
    std::int64_t most = 0;
    for (const ChartPanel& panel : panels) {
        for (const setup::Tenths& speed : panel.speeds)
            most = std::max(most, speed.value_or(0));
    }
    return double(most) / 10;
}

QColor faint(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// "33.7, 47.8, 75.0 and 100.0".
QString speedList(const ChartPanel& panel)
{
    QStringList speeds;
    for (const setup::Tenths& s : panel.speeds)
        speeds << (s ? setup::patternText(*s, 1, 1) : QStringLiteral("none"));
    // The last speed is taken off before the join, so that "and" stands before it alone. With one
    // gear nothing is left to join and its figure stands by itself.
    const QString last = speeds.isEmpty() ? QString() : speeds.takeLast();
    return speeds.isEmpty() ? last
                            : speeds.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

struct GearingChart::Frame
{
    QRectF area;
    QRectF plot;
    double speedMost = 0; // the road speed at the plot's right edge
    double speedStep = 0;

    // The y axis is turned over, as a widget's y grows downwards: 100 per cent is the plot's top
    // edge and 0 its bottom. With speedMost 200, a speed of 50 lies a quarter of the way across.
    [[nodiscard]] QPointF at(double speed, double enginePercent) const
    {
        return {plot.left() + speed / speedMost * plot.width(),
                plot.bottom() - enginePercent / LimitPercent * plot.height()};
    }
};

GearingChart::GearingChart(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Gear chart"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void GearingChart::setPanels(std::array<ChartPanel, 2> panels, const QString& speedAxis)
{
    m_panels = std::move(panels);
    m_speedAxis = speedAxis;
    // The description is made from both members, so they must be set before it.
    setAccessibleDescription(description());
    update();
}

QString GearingChart::description() const
{
    QStringList lines{QStringLiteral("Engine speed in per cent of its limit against %1; each gear "
                                     "rises to the limit and drops at the shift to the next.")
                          .arg(m_speedAxis.toLower())};
    for (int n = 0; n < 2; ++n) {
        // The file name and the speeds go in with one call of arg(), so a "%3" in a file name is
        // not taken for a placeholder. A panel with a file but no speeds adds no sentence.
        const ChartPanel& panel = m_panels[n];
        if (panel.file.isEmpty())
            lines << QStringLiteral("Panel %1 shows no setup.").arg(n + 1);
        else if (std::ranges::any_of(panel.speeds, [](const auto& s) { return s.has_value(); }))
            lines << QStringLiteral("Panel %1, %2: the gears reach the limit at %3.")
                         .arg(n + 1)
                         .arg(panel.file, speedList(panel));
    }
    return lines.join(u' ');
}

QSize GearingChart::sizeHint() const
{
    // Sizes are counted in text lines, so the chart grows with the font.
    const int line = fontMetrics().height();
    return {line * 40, line * 20};
}

QSize GearingChart::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {line * 24, line * 12};
}

QImage GearingChart::picture() const
{
    // A chart that is not on screen may not have been laid out yet, so its size hint is used
    // instead.
    const QSize size = width() > 0 && height() > 0 && isVisible() ? this->size() : sizeHint();
    const qreal ratio = devicePixelRatioF();
    // The image has its size in device pixels and is then told the ratio, so paint() still works
    // in the widget's units: 400 by 200 at ratio 2 gives 800 by 400 pixels.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, and the widget's automatic background is not drawn
    // here.
    image.fill(palette().color(QPalette::Base));
    QPainter p(&image);
    // The layout measures with the widget's font, so the painter must write with the same one.
    p.setFont(font());
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void GearingChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, rect());
}

void GearingChart::paint(QPainter& p, const QRectF& area) const
{
    p.setRenderHint(QPainter::Antialiasing);
    paintLegend(p, area);
    const Frame f = frame(area);
    paintAxes(p, f);
    if (f.speedMost <= 0) {
        p.setPen(palette().color(QPalette::Text));
        p.drawText(f.plot, Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("No road speeds: neither panel has a top gear ratio."));
        return;
    }
    for (int panel = 0; panel < 2; ++panel)
        paintPanel(p, f, panel);
}

GearingChart::Frame GearingChart::frame(const QRectF& area) const
{
    const QFontMetricsF fm(font());
    const double line = fm.height();
    Frame f;
    const double most = mostSpeed(m_panels);
    if (most > 0) {
        f.speedStep = tickStep(most);
        // Rounded up to a whole step, so that the axis ends on a mark: 187.5 with a step of 50
        // gives 200.
        f.speedMost = std::ceil(most / f.speedStep) * f.speedStep;
    }
    // The legend and two rows of gear numbers above; the marks and the title of the road speed
    // below; the title of the engine speed, turned, and its marks on the left.
    const std::array<QPointF, 2> legend = legendPlaces(area);
    const double left = line * 1.6 + fm.horizontalAdvance(QStringLiteral("100")) + line * 0.4;
    // Measured from the second legend entry, the lower one when they are stacked; the plot then
    // starts one line further down.
    const double top = legend[1].y() - area.top() + line * 3.6;
    const double bottom = line * 2.6;
    f.area = area;
    f.plot = area.adjusted(left, top, -line * 1.2, -bottom);
    return f;
}

QString GearingChart::legendName(int panel) const
{
    const QString& file = m_panels[panel].file;
    return QStringLiteral("Panel %1: %2")
        .arg(panel + 1)
        .arg(file.isEmpty() ? QStringLiteral("no setup") : file);
}

// Where each panel's entry of the legend starts: side by side when the chart is wide enough,
// else one below the other.
std::array<QPointF, 2> GearingChart::legendPlaces(const QRectF& area) const
{
    const QFontMetricsF fm(font());
    const double line = fm.height();
    const QPointF first(area.left() + line, area.top() + line * 0.3);
    // The first entry takes 2.5 lines for its sample stroke and gap, then its name; 2 more lines
    // separate the entries.
    const double second = first.x() + line * 4.5 + fm.horizontalAdvance(legendName(0));
    if (second + line * 2.5 + fm.horizontalAdvance(legendName(1)) <= area.right() - line)
        return {first, QPointF(second, first.y())};
    return {first, first + QPointF(0, line)};
}

void GearingChart::paintLegend(QPainter& p, const QRectF& area) const
{
    const double line = QFontMetricsF(font()).height();
    const std::array<QPointF, 2> places = legendPlaces(area);
    for (int n = 0; n < 2; ++n) {
        const QPointF& at = places[n];
        // Colour, width and dashes match those of paintPanel(), so the sample looks like the curve
        // it names.
        QPen pen(style::panelColour(n + 1, palette()), SawWidth[n]);
        pen.setStyle(n == 0 ? Qt::SolidLine : Qt::DashLine);
        p.setPen(pen);
        p.drawLine(at + QPointF(0, line / 2), at + QPointF(line * 2, line / 2));
        p.drawText(QRectF(at.x() + line * 2.5, at.y(), area.width(), line), Qt::AlignVCenter,
                   legendName(n));
    }
}

void GearingChart::paintAxes(QPainter& p, const Frame& f) const
{
    const QFontMetricsF fm(font());
    const double line = fm.height();
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = faint(text, 45);
    p.setPen(QPen(grid, 1));
    for (int i = 0; i <= EngineTicks; ++i) {
        const double e = LimitPercent * i / EngineTicks;
        const QPointF at = f.at(0, e);
        p.setPen(QPen(grid, 1));
        p.drawLine(at, QPointF(f.plot.right(), at.y()));
        p.setPen(text);
        p.drawText(QRectF(f.plot.left() - line * 3.4, at.y() - line / 2, line * 3, line),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(e));
    }
    // Starts one step in, as zero is the plot's left edge. The small tolerance keeps the last mark
    // when repeated adding overshoots slightly, and the test of the step keeps a step of 0 from
    // looping for ever.
    for (double v = f.speedStep; f.speedStep > 0 && v <= f.speedMost + 1e-9; v += f.speedStep) {
        const QPointF at = f.at(v, 0);
        p.setPen(QPen(grid, 1));
        p.drawLine(at, QPointF(at.x(), f.plot.top()));
        p.setPen(text);
        p.drawText(QRectF(at.x() - line * 3, f.plot.bottom() + line * 0.2, line * 6, line),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(v));
    }
    p.setPen(QPen(text, 1));
    p.drawRect(f.plot);
    p.drawText(QRectF(f.plot.left(), f.plot.bottom() + line * 1.3, f.plot.width(), line),
               Qt::AlignHCenter, m_speedAxis);
    p.save();
    p.translate(f.area.left() + line * 0.2, f.plot.center().y());
    // After the turn x runs up the screen, so the title's rectangle is as wide as the plot is
    // high, centred on the moved origin. restore() brings the upright system back for the panels'
    // lines.
    p.rotate(-90);
    // Shorter where the chart is low.
    QString title = QStringLiteral("Engine speed (% of limit)");
    if (fm.horizontalAdvance(title) > f.plot.height())
        title = QStringLiteral("Engine (%)");
    p.drawText(QRectF(-f.plot.height() / 2, 0, f.plot.height(), line), Qt::AlignCenter, title);
    p.restore();
}

void GearingChart::paintPanel(QPainter& p, const Frame& f, int panel) const
{
    const ChartPanel& shown = m_panels[panel];
    if (shown.file.isEmpty())
        return;
    const QColor colour = style::panelColour(panel + 1, palette());
    const Qt::PenStyle dashes = panel == 0 ? Qt::SolidLine : Qt::DashLine;
    const double line = QFontMetricsF(font()).height();
    QPainterPath saw(f.at(0, 0));
    double reached = 0; // the road speed the gears below reach
    for (int n = 0; n < int(shown.speeds.size()); ++n) {
        // A gear without a speed is left out, but n still counts it, so the gears after it keep
        // their numbers.
        if (!shown.speeds[n])
            continue;
        const double v = double(*shown.speeds[n]) / 10;
        p.setPen(QPen(faint(colour, 120), 1, dashes));
        p.drawLine(f.at(0, 0), f.at(v, LimitPercent));
        p.setPen(colour);
        const QPointF top = f.at(v, LimitPercent);
        // Panel 2's numbers stand one line above panel 1's, so equal speeds do not print over each
        // other.
        p.drawText(QRectF(top.x() - line, top.y() - line * (1.1 + panel), line * 2, line),
                   Qt::AlignCenter, QString::number(n + 1));
        // A gear that does not reach beyond the ones below is never shifted into.
        if (v <= reached)
            continue;
        // At a shift the road speed stays and the engine speed falls to the ratio of the two
        // reaches: from a gear reaching 75 to one reaching 100, it drops to 75 per cent. The first
        // gear has no drop and rises straight from zero.
        if (reached > 0)
            saw.lineTo(f.at(reached, LimitPercent * reached / v));
        saw.lineTo(f.at(v, LimitPercent));
        reached = v;
    }
    p.setPen(QPen(colour, SawWidth[panel], dashes, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(saw);
}

} // namespace editor
