#include "editor/windowstyle.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

namespace editor::style {
namespace {

QFont boldFont(const QString& family, qreal points)
{
    QFont f;
    if (!family.isEmpty())
        f.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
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

QColor panelColour(int panel)
{
    return panel == 1 ? QColor(0, 0, 192) : QColor(192, 0, 0);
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

void colourBox(QComboBox* box, int panel)
{
    QPalette p = box->palette();
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(role, panelColour(panel));
    box->setPalette(p);
}

void markLabel(QLabel* label, bool marked, const QColor& plain)
{
    if (label->property("differs").toBool() == marked)
        return;
    label->setProperty("differs", marked);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, marked ? QColor(204, 102, 0) : plain);
    label->setPalette(p);
    QFont f = label->font();
    f.setUnderline(marked);
    label->setFont(f);
}

} // namespace editor::style
