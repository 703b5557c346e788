/*
 * Lays a child table view over the left edge of the table and keeps the two in step through
 * signals. Setting the model shares it and its selection with the child, hides there the columns
 * that are not frozen, and then links scroll bars, widths and sorting. The child's place is worked
 * out anew from the column widths when the table is resized or laid out again, or when a frozen
 * column changes width. As the child covers part of the viewport, cursor moves and scrolling shift
 * the table sideways by the pixels a cell lies beneath it.
 */
#include "editor/frozentableview.h"

#include <QHeaderView>
#include <QScrollBar>

namespace editor {

FrozenTableView::FrozenTableView(int frozen, QWidget* parent)
    : QTableView(parent), m_count(frozen), m_frozen(new QTableView(this))
{
    m_frozen->setObjectName(QStringLiteral("tblFrozen"));
    // Clicked, it gives the table the focus: the table's keys work on the rows it shows.
    m_frozen->setFocusPolicy(Qt::ClickFocus);
    m_frozen->setFocusProxy(this);
    // A frame of its own would push the child's cells off the table's rows and columns beneath.
    m_frozen->setFrameShape(QFrame::NoFrame);
    // The bars are only hidden: the vertical one keeps its value, which followTheTable ties to the
    // table's.
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->verticalHeader()->hide();
    // Pixel by pixel sideways: a column half in view stops at the frozen ones' edge.
    setHorizontalScrollMode(ScrollPerPixel);
}

void FrozenTableView::setModel(QAbstractItemModel* model)
{
    // The base class goes first, as it makes the selection model for the new model that the child
    // is then given to share.
    QTableView::setModel(model);
    m_frozen->setModel(model);
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setSelectionBehavior(selectionBehavior());
    m_frozen->setSelectionMode(selectionMode());
    m_frozen->setWordWrap(wordWrap());
    m_frozen->setEditTriggers(editTriggers());
    showFrozenColumns();
    // A column added to the model starts out visible in the child, so it has to be hidden there
    // again.
    connect(model, &QAbstractItemModel::columnsInserted, this, &FrozenTableView::showFrozenColumns);
    connect(model, &QAbstractItemModel::modelReset, this, &FrozenTableView::showFrozenColumns);
    followTheTable();
    followTheHeader();
}

void FrozenTableView::setItemDelegates(QAbstractItemDelegate* table, QAbstractItemDelegate* frozen)
{
    // Neither view takes ownership of its delegate; both must outlive their use here.
    QTableView::setItemDelegate(table);
    m_frozen->setItemDelegate(frozen);
}

// Up and down together, rows of one height.
void FrozenTableView::followTheTable()
{
    QHeaderView* rows = m_frozen->verticalHeader();
    rows->setSectionResizeMode(verticalHeader()->sectionResizeMode(0));
    rows->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // The two connections do not chase each other: a scroll bar given the value it already has
    // emits nothing.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Whoever listens to the table also hears of cells activated in the child.
    connect(m_frozen, &QAbstractItemView::activated, this, &QAbstractItemView::activated);
}

// The widths, the places and the sort order of the table's columns.
void FrozenTableView::followTheHeader()
{
    QHeaderView* header = horizontalHeader();
    QHeaderView* frozen = m_frozen->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (isFrozen(logical)) {
            m_frozen->setColumnWidth(logical, size);
            placeFrozen();
        }
    });
    // Hiding a column in the child reports a resize to 0; without the test for frozen columns that
    // would collapse the same column in the table.
    connect(frozen, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (isFrozen(logical))
            setColumnWidth(logical, size);
    });
    connect(header, &QHeaderView::sectionMoved, this, &FrozenTableView::keepFrozenInPlace);
    frozen->setSortIndicatorShown(isSortingEnabled());
    frozen->setSectionsClickable(true);
    connect(header, &QHeaderView::sortIndicatorChanged, frozen, &QHeaderView::setSortIndicator);
    connect(frozen, &QHeaderView::sectionClicked, this, [this, header](int logical) {
        // A click on the column already sorted ascending turns it to descending; any other click
        // sorts ascending. The sort moves the table's indicator, which is passed on to the child's
        // header.
        const bool again = header->sortIndicatorSection() == logical;
        const Qt::SortOrder order = header->sortIndicatorOrder();
        sortByColumn(logical, again && order == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                   : Qt::AscendingOrder);
    });
}

// A column moved before the frozen ones goes back after them.
void FrozenTableView::keepFrozenInPlace(int)
{
    QHeaderView* header = horizontalHeader();
    // Moving a section would signal this slot again. With the signals off the table is not told of
    // the moves either, hence the repaint at the end.
    const QSignalBlocker quiet(header);
    // Going up from 0 leaves the places already settled alone. With two frozen columns and column
    // 3 dragged to the front, the order 3 0 1 2 becomes 0 3 1 2, then 0 1 3 2.
    for (int c = 0; c < m_count; ++c) {
        if (header->visualIndex(c) != c)
            header->moveSection(header->visualIndex(c), c);
    }
    viewport()->update();
}

void FrozenTableView::showFrozenColumns()
{
    if (!model())
        return;
    for (int c = 0; c < model()->columnCount(); ++c) {
        m_frozen->setColumnHidden(c, !isFrozen(c));
        if (isFrozen(c))
            m_frozen->setColumnWidth(c, columnWidth(c));
    }
    m_frozen->horizontalHeader()->setSortIndicator(horizontalHeader()->sortIndicatorSection(),
                                                   horizontalHeader()->sortIndicatorOrder());
    placeFrozen();
}

int FrozenTableView::frozenWidth() const
{
    int width = 0;
    for (int c = 0; c < m_count; ++c)
        width += isColumnHidden(c) ? 0 : columnWidth(c);
    return width;
}

// Over the first columns, their header included, as high as the table shows rows.
void FrozenTableView::placeFrozen()
{
    // The child's parent is the whole view, not its viewport, so the frame and the row header are
    // added to its left edge.
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth(),
                          viewport()->height() + horizontalHeader()->height());
}

void FrozenTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
}

void FrozenTableView::updateGeometries()
{
    QTableView::updateGeometries();
    placeFrozen();
}

// Left to a column behind the frozen ones: it comes out beside them.
QModelIndex FrozenTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // With frozen columns 180 pixels wide and a cell starting at 150, 30 pixels are covered, and
    // scrolling back by 30 puts the cell at 180. This counts on the pixel scrolling set in the
    // constructor.
    const int hidden = frozenWidth() - visualRect(current).left();
    if (current.isValid() && !isFrozen(current.column()) && hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
    return current;
}

// A frozen column's cell needs only its row in view; any other stays clear of the frozen ones.
void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The base class would scroll sideways to reach the covered column in the table, so the old
    // value is kept to put back.
    const int across = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (isFrozen(index.column())) {
        horizontalScrollBar()->setValue(across);
        return;
    }
    const int hidden = frozenWidth() - visualRect(index).left();
    if (index.isValid() && hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

bool FrozenTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!isFrozen(index.column()))
        return QTableView::edit(index, trigger, event);
    // A call to edit with an index alone comes with AllEditTriggers and always passes; a key or
    // click must be among the table's triggers.
    if (trigger != AllEditTriggers && !editTriggers().testFlag(trigger))
        return false;
    m_frozen->edit(index);
    return true;
}

} // namespace editor
