#include "editor/listbox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QWheelEvent>

namespace editor {
namespace {

// The application's style, with the popup of a list box as a list rather than a menu: a style
// whose popup is a menu makes it as high as the screen and ignores the number of entries.
class ListPopupStyle : public QProxyStyle
{
public:
    ListPopupStyle() : QProxyStyle(QApplication::style()->name()) { setParent(qApp); }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QStyle* listPopupStyle()
{
    static QPointer<ListPopupStyle> style;
    if (!style)
        style = new ListPopupStyle;
    return style;
}

} // namespace

ListBox::ListBox(QWidget* parent) : QComboBox(parent)
{
    setStyle(listPopupStyle());
    setMaxVisibleItems(VisibleEntries);
    setFocusPolicy(Qt::StrongFocus); // not the wheel
}

void ListBox::showPopup()
{
    QComboBox::showPopup();
    if (currentIndex() >= 0)
        view()->scrollTo(view()->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void ListBox::wheelEvent(QWheelEvent* event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore(); // to the window, which may scroll
}

} // namespace editor
