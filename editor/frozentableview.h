#pragma once

#include <QTableView>

namespace editor {

// A table whose first columns stay in view while the others scroll sideways: a second view
// over them, on the same model and selection, that scrolls with the table only up and down.
// Its columns keep their places, the widths and the sort order of the table's, and a cell of
// theirs is edited in that view.
class FrozenTableView : public QTableView
{
    Q_OBJECT

public:
    // Columns 0 to `frozen` - 1 stay in view.
    FrozenTableView(int frozen, QWidget* parent);

    // The frozen view takes the table's selection, editing and row heights as they are: set
    // them before the model.
    void setModel(QAbstractItemModel* model) override;
    // One delegate for each view, as a delegate serves one view.
    void setItemDelegates(QAbstractItemDelegate* table, QAbstractItemDelegate* frozen);
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    using QTableView::edit;
    // The view over the first columns.
    [[nodiscard]] QTableView* frozenView() const { return m_frozen; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    [[nodiscard]] QModelIndex moveCursor(CursorAction action,
                                         Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void followTheTable();
    void followTheHeader();
    void keepFrozenInPlace(int logical);
    void showFrozenColumns();
    void placeFrozen();
    [[nodiscard]] int frozenWidth() const;
    [[nodiscard]] bool isFrozen(int column) const { return column >= 0 && column < m_count; }

    int m_count;
    QTableView* m_frozen;
};

} // namespace editor
