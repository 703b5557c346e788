#include "editor/windowstyle.h"

#include "editor/listbox.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace editor::style {
namespace {

constexpr double Readable = 4.5;

QFont boldFont(const QString& family, qreal points)
{
    QFont f;
    if (!family.isEmpty())
        f.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// The relative luminance of a colour on an sRGB screen.
double luminance(const QColor& c)
{
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor mix(const QColor& a, const QColor& b, double share)
{
    auto channel = [share](double x, double y) { return x + (y - x) * share; };
    return QColor::fromRgbF(float(channel(a.redF(), b.redF())),
                            float(channel(a.greenF(), b.greenF())),
                            float(channel(a.blueF(), b.blueF())));
}

// `colour`, lightened step by step until it reads against every one of `others` (or is white).
QColor readableAgainst(QColor colour, std::initializer_list<QColor> others)
{
    auto readable = [&colour, others] {
        return std::ranges::all_of(
            others, [&colour](const QColor& o) { return contrast(colour, o) >= Readable; });
    };
    for (int step = 0; step < 10 && !readable(); ++step)
        colour = mix(colour, Qt::white, 0.2);
    return colour;
}

// The orange of a difference's label: dark on a light theme, light on a dark one.
QColor markColour(const QPalette& palette)
{
    if (!isDark(palette))
        return {204, 102, 0};
    return readableAgainst(QColor(255, 170, 80), {palette.color(QPalette::Window)});
}

// The face of a marked box: its plain face with a touch of orange, light enough on a light
// theme for the dark panel colours.
QColor markedFace(const QPalette& palette)
{
    const bool dark = isDark(palette);
    const QColor face =
        mix(palette.color(QPalette::Button), QColor(255, 170, 80), dark ? 0.25 : 0.4);
    if (dark)
        return face;
    return readableAgainst(face, {panelColour(1, palette), panelColour(2, palette)});
}

} // namespace

QFont boxFont()
{
    return boldFont({}, 9.75);
}

QFont labelFont()
{
    return boldFont(QStringLiteral("Arial"), 9.75);
}

QFont titleFont()
{
    return boldFont(QStringLiteral("Arial"), 14.25);
}

bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}

double contrast(const QColor& a, const QColor& b)
{
    const double one = luminance(a);
    const double two = luminance(b);
    return (std::max(one, two) + 0.05) / (std::min(one, two) + 0.05);
}

QColor panelColour(int panel, const QPalette& palette)
{
    if (!isDark(palette))
        return panel == 1 ? QColor(0, 0, 192) : QColor(192, 0, 0);
    return readableAgainst(
        panel == 1 ? QColor(140, 180, 255) : QColor(255, 140, 140),
        {palette.color(QPalette::Button), palette.color(QPalette::Base), markedFace(palette)});
}

void setWindowFonts(QMainWindow* window)
{
    // Set before the children are made, so that no box gets a font change: a combo box answers
    // one by laying out every entry of its list again.
    window->setFont(boxFont());
    QFont plain = QApplication::font(); // set in full, so that the window's bold does not carry
    plain.setBold(false);
    plain.setPointSizeF(plain.pointSizeF());
    window->menuBar()->setFont(plain);
    window->statusBar()->setFont(plain);
}

void colourBox(ListBox* box, int panel, bool marked)
{
    const QPalette& plain = box->window()->palette();
    QPalette p = box->palette();
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(role, panelColour(panel, plain));
    p.setColor(QPalette::Button, plain.color(QPalette::Button));
    box->setProperty("differs", marked);
    box->setMark(marked ? markedFace(plain) : QColor());
    if (p != box->palette())
        box->setPalette(p);
}

void markLabel(QLabel* label, bool marked)
{
    const QPalette& plain = label->window()->palette();
    const QColor text = marked ? markColour(plain) : plain.color(QPalette::WindowText);
    label->setProperty("differs", marked);
    if (label->palette().color(QPalette::WindowText) != text) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, text);
        label->setPalette(p);
    }
    if (label->font().underline() != marked) {
        QFont f = label->font();
        f.setUnderline(marked);
        label->setFont(f);
    }
}

} // namespace editor::style
