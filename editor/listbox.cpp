#include "editor/listbox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStylePainter>
#include <QWheelEvent>

#include <vector>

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

// One for the application's style of the moment.
QStyle* listPopupStyle()
{
    static QPointer<ListPopupStyle> style;
    if (!style || style->baseStyle()->name() != QApplication::style()->name())
        style = new ListPopupStyle;
    return style;
}

// A list box as a screen reader sees it. Qt's own interface of a drop-down list names it by its
// entry on some desktops, so that every box of a row would be called "0.0"; this one names it by
// its accessible name everywhere and gives the entry as its value.
class AccessibleListBox : public QAccessibleWidget
{
public:
    explicit AccessibleListBox(ListBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value ||
            (t == QAccessible::Name && box()->accessibleName().isEmpty()))
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }

    // The popup list is its one child.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            box()->view()->isVisible() ? box()->hidePopup() : box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    ListBox* box() const { return static_cast<ListBox*>(widget()); }
};

// The palette kept for `palette`'s colours; a few are kept, for the panels' colours of a theme.
QPalette sharedPalette(const QPalette& palette)
{
    static std::vector<QPalette> kept;
    for (const QPalette& p : kept) {
        if (p == palette)
            return p;
    }
    constexpr std::size_t Most = 8;
    if (kept.size() == Most)
        kept.erase(kept.begin());
    kept.push_back(palette);
    return palette;
}

QAccessibleInterface* accessibleListBox(const QString& className, QObject* object)
{
    if (className == QLatin1String(ListBox::staticMetaObject.className()) && object->isWidgetType())
        return new AccessibleListBox(static_cast<ListBox*>(object));
    return nullptr;
}

} // namespace

ListBox::ListBox(QWidget* parent) : QComboBox(parent)
{
    static const bool installed = (QAccessible::installFactory(accessibleListBox), true);
    Q_UNUSED(installed);
    setMaxVisibleItems(VisibleEntries);
    setFocusPolicy(Qt::StrongFocus); // not the wheel
}

void ListBox::showPopup()
{
    // Only the popup depends on the style, and a combo box answers a new style by making its
    // popup at once: set here, not for every box of a window at start.
    if (style() != listPopupStyle())
        setStyle(listPopupStyle());
    QComboBox::showPopup();
    if (currentIndex() >= 0)
        view()->scrollTo(view()->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void ListBox::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    option->palette = sharedPalette(option->palette);
}

void ListBox::setMark(const QColor& face)
{
    if (face == m_mark)
        return;
    m_mark = face;
    update();
}

void ListBox::paintEvent(QPaintEvent* event)
{
    if (!m_mark.isValid()) {
        QComboBox::paintEvent(event);
        return;
    }
    // As the box paints itself, with the mark between its frame and its entry: a style may
    // draw its face in colours of its own rather than the palette's.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.fillRect(
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this),
        m_mark);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) { // a value on no list, as Qt shows it
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ListBox::wheelEvent(QWheelEvent* event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore(); // to the window, which may scroll
}

} // namespace editor
