#pragma once

#include <QComboBox>

namespace editor {

// A drop-down list of a panel. Its popup is a scrolling list of about `VisibleEntries` entries
// that opens with the current entry selected in its middle, however long the list; the mouse
// wheel changes the entry only while the box has the focus, so that it never changes a value
// the player scrolled over. A screen reader speaks its accessible name, then its entry. A marked
// box shows its entry on a face of the mark's colour, whatever the style draws around it.
class ListBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int VisibleEntries = 20;

    explicit ListBox(QWidget* parent);

    void showPopup() override;
    // As Qt's, with one palette object for every box of the same colours: the style keeps the
    // frames it draws by their palette's key, and each widget's own palette has a key of its own.
    void initStyleOption(QStyleOptionComboBox* option) const override;

    // The face of a marked box; an invalid colour takes the mark away.
    void setMark(const QColor& face);
    [[nodiscard]] QColor mark() const { return m_mark; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_mark;
};

} // namespace editor
