/*
 * Drives the drop-down boxes of the editor's panels the way a user does, with wheel events, key
 * presses and opened lists, and checks what the boxes show and what the panel's document then
 * holds. Tests that need a whole window open a DemoWindow for the game in their row and take the
 * boxes from its panels; the popup and marking tests build a ListBox of their own. Window state
 * such as focus and open lists settles through the event loop, so it is waited for before anything
 * is compared. Recording of messages starts before each row, and a message left at its end fails
 * the row.
 */
#include "editor/editorwindow.h"
#include "editor/listbox.h"
#include "editor/panel.h"
#include "platform/gui/messagebox.h"
#include "setup/valuelist.h"
#include "tests/editor/demowindow.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

#include <array>
#include <memory>
#include <optional>
#include <vector>

using editor::EditorWindow;
using editor::ListBox;
using namespace testsupport;

namespace {

// A turn of the wheel over `box`, as the window system delivers it.
void turnWheel(QWidget* box, int steps)
{
    const QPointF at = QRectF(box->rect()).center();
    // Angle deltas count in eighths of a degree, so 120 is one wheel notch of 15 degrees. One step
    // of -1 gives -120, which moves a combo box to its next entry.
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() delivers before it returns, so callers can compare the box's index on the next
    // line.
    QApplication::sendEvent(box, &wheel);
}

} // namespace

// How a panel's drop-down lists open, how the wheel treats them and what typing in them picks.
class TestListBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { platform::messages::startRecording(); }
    void cleanup() { QCOMPARE(platform::messages::take().size(), 0); }

    void popupIsAShortListCentredOnTheCurrentEntry_data();
    void popupIsAShortListCentredOnTheCurrentEntry();
    // Qt Test runs the slot ending in _data first and then the test once for each row, so the rows
    // must carry the "game" column that the test fetches.
    void everyBoxOfAWindowIsAListBox_data() { gameRows(); }
    void everyBoxOfAWindowIsAListBox();
    void wheelChangesOnlyTheFocusedBox_data() { gameRows(); }
    void wheelChangesOnlyTheFocusedBox();
    void boxesOfOneColourAreDrawnWithOnePalette_data() { gameRows(); }
    void boxesOfOneColourAreDrawnWithOnePalette();
    void valueBoxSizeFollowsItsFont_data() { gameRows(); }
    void valueBoxSizeFollowsItsFont();
    void markedBoxShowsAValueOnNoList();
    void typingSelectsTheEntry_data();
    void typingSelectsTheEntry();
};

void TestListBox::popupIsAShortListCentredOnTheCurrentEntry_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("current");
    for (const char* key : gameKeys()) {
        // The longest lists in the middle and at both ends, and a short one.
        for (const char* code : {"GR1", "STG"}) {
            const setup::Game& game = gameNamed(QLatin1String(key));
            const int count = setup::ValueList(game.settings[indexOf(game, code)].list).count();
            // With 40 entries these are positions 0, 20 and 39. The count comes from this game's
            // own list, so the positions fit whichever game the row is for.
            for (int current : {0, count / 2, count - 1})
                QTest::addRow("%s %s at %d", key, code, current) << key << code << current;
        }
        QTest::addRow("%s CRF", key) << key << "CRF" << 1;
    }
}

void TestListBox::popupIsAShortListCentredOnTheCurrentEntry()
{
    QFETCH(QString, game);
    QFETCH(QString, code);
    QFETCH(int, current);
    const setup::Game& g = gameNamed(game);
    const setup::ValueList list(g.settings[indexOf(g, qPrintable(code))].list);
    QWidget window;
    auto* box = new ListBox(&window);
    box->addItems(list.texts());
    box->setCurrentIndex(current);
    window.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    box->showPopup();
    QAbstractItemView* view = box->view();
    // The rectangles read below mean something only once the list is laid out on screen.
    QTRY_VERIFY(view->isVisible());
    const QModelIndex entry = view->model()->index(current, 0);
    QVERIFY(view->selectionModel()->isSelected(entry));
    const QRect viewport = view->viewport()->rect();
    int shown = 0;
    // Only entries whose whole rectangle lies in the viewport count, so a list that cuts its last
    // entry in half comes out one short.
    for (int row = 0; row < list.count(); ++row)
        shown += viewport.contains(view->visualRect(view->model()->index(row, 0))) ? 1 : 0;
    // A list of three entries shows three; a longer one stops at VisibleEntries.
    QCOMPARE(shown, std::min(list.count(), int(ListBox::VisibleEntries)));
    // In the middle, unless the list ends first.
    const int row = view->visualRect(entry).height();
    const int middle = viewport.center().y();
    const int y = view->visualRect(entry).center().y();
    // Only an entry with half a popup of others on both sides can be centred: near an end the list
    // cannot scroll far enough, so the rows for the first and last positions skip this. One
    // entry's height is allowed because an even number of visible entries has none exactly in the
    // middle.
    if (current >= ListBox::VisibleEntries / 2 &&
        current < list.count() - ListBox::VisibleEntries / 2)
        QVERIFY2(std::abs(y - middle) <= row,
                 qPrintable(QStringLiteral("%1 / %2").arg(y).arg(middle)));
    box->hidePopup();
}

void TestListBox::everyBoxOfAWindowIsAListBox()
{
    QFETCH(QString, game);
    DemoWindow demo;
    QVERIFY(demo.open(gameNamed(game), DemoWindow::Kind::Hidden));
    EditorWindow& w = *demo.window;
    const setup::Game& g = w.game();
    const auto boxes = w.findChildren<QComboBox*>();
    // Each of the two panels has one box per setting plus a track box and a file box: 20 settings
    // would make 2 * 22 = 44.
    QCOMPARE(boxes.size(), 2 * (int(g.settings.size()) + 2));
    for (QComboBox* box : boxes) {
        // The search is by the base class, so a plain QComboBox anywhere in the window is found
        // too and fails the cast.
        QVERIFY2(dynamic_cast<ListBox*>(box), qPrintable(box->objectName()));
        QCOMPARE(box->maxVisibleItems(), int(ListBox::VisibleEntries));
    }
}

void TestListBox::wheelChangesOnlyTheFocusedBox()
{
    QFETCH(QString, game);
    DemoWindow demo;
    QVERIFY(demo.open(gameNamed(game), DemoWindow::Kind::Shown));
    EditorWindow& w = *demo.window;
    const setup::Game& g = w.game();
    QComboBox* focused = w.panel(1).valueBox(indexOf(g, "GR1"));
    QComboBox* other = w.panel(1).valueBox(indexOf(g, "GR2"));
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    const int otherWas = other->currentIndex();
    // The direction of the later turn hangs on this: from position 3 the wheel turns up to 2, but
    // from 0, or -1 for no entry, up leads nowhere and it turns down.
    const int focusedWas = focused->currentIndex();

    // Scrolling over a box that is not focused neither changes it nor takes the focus.
    turnWheel(other, -1);
    QCOMPARE(other->currentIndex(), otherWas);
    QVERIFY(focused->hasFocus());
    QCOMPARE(w.undoStack().count(), 0);

    // The focused box takes the wheel as a pick, which can be undone.
    turnWheel(focused, focusedWas > 0 ? 1 : -1);
    QVERIFY(focused->currentIndex() != focusedWas);
    // The document must have moved along with the box; a change of the display alone would pass
    // the check before this one.
    QCOMPARE(w.panel(1).document().position(indexOf(g, "GR1")), focused->currentIndex());
    QCOMPARE(w.undoStack().count(), 1);
}

void TestListBox::boxesOfOneColourAreDrawnWithOnePalette()
{
    // The style keeps the frames it draws by their palette's key: boxes of the same colours
    // share one, and each is drawn in its own colours.
    QFETCH(QString, game);
    DemoWindow demo;
    QVERIFY(demo.open(gameNamed(game), DemoWindow::Kind::Shown));
    EditorWindow& w = *demo.window;
    // 0 stands for "no key yet": the first box of each panel, its track box, sets the key that the
    // panel's other boxes are held to.
    std::array<qint64, 2> keys{};
    for (int p = 1; p <= 2; ++p) {
        const editor::Panel& panel = w.panel(p);
        std::vector<ListBox*> boxes{panel.trackBox(), panel.fileBox()};
        for (int s = 0; s < int(w.game().settings.size()); ++s)
            boxes.push_back(panel.valueBox(s));
        for (ListBox* box : boxes) {
            QStyleOptionComboBox option;
            box->initStyleOption(&option);
            QVERIFY2(option.palette == box->palette(), qPrintable(box->objectName()));
            if (!keys[p - 1])
                keys[p - 1] = option.palette.cacheKey();
            // Equality above compares colours, while the key tells whether the palette data is
            // shared. Two palettes with equal colours can still have different keys, and the style
            // would then keep separate frames for them.
            QVERIFY2(option.palette.cacheKey() == keys[p - 1], qPrintable(box->objectName()));
        }
    }
    QVERIFY(keys[0] != keys[1]);
}

void TestListBox::valueBoxSizeFollowsItsFont()
{
    // A value box keeps its size between layouts; a new font sizes it again, italics aside.
    QFETCH(QString, game);
    DemoWindow demo;
    QVERIFY(demo.open(gameNamed(game), DemoWindow::Kind::Shown));
    ListBox* box = demo.window->panel(1).valueBox(0);
    const QSize plain = box->sizeHint();
    QFont font = box->font();
    font.setItalic(true);
    box->setFont(font);
    QCOMPARE(box->sizeHint(), plain);
    // Doubling needs a font sized in points, as pointSizeF() is -1 for one sized in pixels.
    font.setPointSizeF(font.pointSizeF() * 2);
    box->setFont(font);
    QVERIFY2(
        box->sizeHint().width() > plain.width() && box->sizeHint().height() > plain.height(),
        qPrintable(
            QStringLiteral("%1 x %2").arg(box->sizeHint().width()).arg(box->sizeHint().height())));
    // With the minimum equal to the hint, a layout does not squeeze the box below its text.
    QCOMPARE(box->minimumSizeHint(), box->sizeHint());
    // Doubling and halving is exact, 9 to 18 to 9 points, so the first size has to come back to
    // the pixel.
    font.setPointSizeF(font.pointSizeF() / 2);
    font.setItalic(false);
    box->setFont(font);
    QCOMPARE(box->sizeHint(), plain);
}

void TestListBox::markedBoxShowsAValueOnNoList()
{
    // A value on no list is the box's placeholder text, marked or not: two such values differ.
    ListBox box(nullptr);
    box.addItems({QStringLiteral("1.0"), QStringLiteral("2.0")});
    // The size is fixed before the first picture, so the images compared below differ only in what
    // is drawn.
    box.resize(box.sizeHint());
    // A box that cannot be edited draws its placeholder text only while no entry is current.
    box.setCurrentIndex(-1);
    const auto drawn = [&box](const char* value) {
        box.setPlaceholderText(QLatin1String(value));
        return box.grab().toImage();
    };
    const QImage plain = drawn("511 ?");
    QVERIFY(drawn("7 ?") != plain);
    box.setMark(QColor(255, 200, 120));
    const QImage marked = drawn("511 ?");
    QVERIFY(marked != plain);
    QVERIFY(drawn("7 ?") != marked);
    QCOMPARE(box.currentIndex(), -1);
}

// The class is declared in a .cpp file, so its moc output is included here, below the class. It
// needs only the declarations, which is why slots may still be defined further down.
QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"

void TestListBox::typingSelectsTheEntry_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<bool>("open"); // typed into the open list, and picked with Enter
    // The picked text is the list's exact entry, blanks included. "40" has to find " 40", "-2.4"
    // the longer "-2.40", and "h" finds "Hard" whatever the case.
    const QList<std::array<const char*, 3>> rows{
        {"PRF", "40", " 40"}, // entries that begin with a blank
        {"GAS", "18", " 18"},       {"SRF", "55", " 55%"}, {"STL", "12", " 12"},
        {"CamRF", "-2.4", "-2.40"}, // entries that begin with their first character
        {"CRF", "h", "Hard"},       {"CLF", "S", "Soft"},
    };
    for (const char* key : gameKeys()) {
        for (const auto& [code, typed, picked] : rows) {
            // Seven entries, each with the list closed and open, make 14 rows for a game; the "
            // open" suffix keeps their names apart.
            for (const bool open : {false, true})
                QTest::addRow("%s %s \"%s\"%s", key, code, typed, open ? " open" : "")
                    << key << code << typed << picked << open;
        }
    }
}

// Typing the first characters of an entry picks it, as a pick of the user does.
void TestListBox::typingSelectsTheEntry()
{
    QFETCH(QString, game);
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(bool, open);
    DemoWindow demo;
    QVERIFY(demo.open(gameNamed(game), DemoWindow::Kind::Shown));
    const setup::Game& g = demo.window->game();
    const int setting = indexOf(g, qPrintable(code));
    QComboBox* box = demo.window->panel(1).valueBox(setting);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    if (open) {
        box->showPopup();
        QTRY_VERIFY(box->view()->isVisible());
        // With the list open the keys go to its view and only move the view's current entry; the
        // box and the document follow when Enter picks it.
        QTest::keyClicks(box->view(), typed);
        QCOMPARE(box->view()->currentIndex().data().toString(), picked);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
    } else {
        // The keys are sent without a pause, so "1" and "8" make one search for "18" and not two
        // searches.
        QTest::keyClicks(box, typed);
    }
    QCOMPARE(box->currentText(), picked);
    const setup::SetupDocument& document = demo.window->panel(1).document();
    // The position is optional: this check ends the test before the next line would read an empty
    // one.
    QVERIFY(document.position(setting));
    // Turning the document's position back into text shows that the pick reached the document and
    // not just the box.
    QCOMPARE(setup::ValueList(g.settings[setting].list).text(*document.position(setting)), picked);
}
