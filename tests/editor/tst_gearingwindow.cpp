/*
 * Tests the window that charts and tabulates the gear ratios of an editor's two panels, by working
 * real widgets on a demo game folder and comparing table cells, notes, clipboard, saved picture
 * and accessibility text with figures reckoned beforehand. Most tests go through open(), which
 * builds the demo editor, puts known ratios into both panels and returns the gearing window once
 * it is active. That editor is held in m_ownDemo, which switchTrack() and the tests reach for the
 * panels, so open() has to come first. After each row cleanup() restores the palette, destroys the
 * demo and fails the row if a recorded message was not taken.
 */
#include "editor/editorwindow.h"
#include "editor/gearingwindow.h"
#include "editor/panel.h"
#include "editor/windowstyle.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "setup/gearing.h"
#include "tests/editor/demowindow.h"
#include "tests/wording.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <map>
#include <memory>

using editor::GearingWindow;
using namespace testsupport;

namespace {

QTableWidget* table(const GearingWindow* g)
{
    return childNamed<QTableWidget>(*g, "tblGearing");
}

// The texts of a row of the table: ratio, speed at the limit, engine speed after the shift and
// gap, each for panel 1, panel 2 and their difference.
QStringList row(const GearingWindow* g, int gear)
{
    // The twelve cells are four quantities of three cells, so c / 3 is the quantity and c % 3 is
    // panel 1, panel 2 or the difference. Index 3 is panel 1's speed, 4 panel 2's speed and 9
    // panel 1's gap; the tests below use these positions. Cells without a figure still need an
    // item, as its text is read unchecked.
    QStringList cells;
    for (int c = 0; c < table(g)->columnCount(); ++c)
        cells << table(g)->item(gear, c)->text();
    return cells;
}

// Shows `ratios` ("9.80 6.90 4.40 3.30") in the panel's gear boxes, as picks of the user.
bool setGears(editor::Panel& panel, const QString& ratios)
{
    const std::vector<int> gears = setup::gearSettings(panel.document().game());
    const QStringList texts = ratios.split(u' ');
    // One text is needed for each gear: a longer list would index past `gears` in the loop, a
    // shorter one would leave the last gears as they were.
    if (texts.size() != int(gears.size()))
        return false;
    for (int n = 0; n < texts.size(); ++n) {
        // The text has to match an entry of the box, two decimals included; a ratio the game does
        // not offer gives -1. The gears before it are then already changed, so callers treat false
        // as the end of the test.
        const int position = panel.valueBox(gears[n])->findText(texts[n]);
        if (position < 0)
            return false;
        panel.choose(gears[n], position);
    }
    return true;
}

// The gears of each game's tests: panel 2's differs from panel 1's in the last gear but one.
struct GameGears
{
    QString one;
    QString two;
};

// The two nascar sets differ in 4th, the top gear (3.30 against 3.50), the others in 5th of six
// (3.80 against 3.90). Any key but "nascar" gets the six ratios, and setGears() refuses them for a
// game with another number of gears.
GameGears gearsOf(const QString& game)
{
    if (game == QLatin1String("nascar"))
        return {"9.80 6.90 4.40 3.30", "9.80 6.90 4.40 3.50"};
    return {"9.00 6.50 5.10 4.30 3.80 3.50", "9.00 6.50 5.10 4.30 3.90 3.50"};
}

// A dark desktop theme: light text on dark grey.
QPalette darkPalette()
{
    // This constructor derives the remaining roles from the one colour given; the calls below then
    // fix the roles whose exact values matter for contrast.
    QPalette p(QColor(53, 53, 53));
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::Base, QColor(42, 42, 42));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, QColor(230, 230, 230));
    return p;
}

// How many pixels of `image` are within a small distance of `colour`.
int pixelsLike(const QImage& image, const QColor& colour)
{
    // Distance is the sum of the differences in red, green and blue, and has to stay below 24.
    // Against (230, 230, 230), a pixel of (223, 223, 223) is 21 away and counts, while (222, 222,
    // 222) is 24 away and does not. Slightly blended edges of lines and letters are thus included,
    // strongly blended ones left out.
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                24)
                ++found;
        }
    }
    return found;
}

// A store of top speeds as the program's settings keep them, which records every write.
struct FakeTopSpeeds
{
    std::map<QString, int> kept; // "game/track"
    QStringList writes;          // "game/track=mph", "game/track=" for none

    // Both functions capture `this`, so the object must neither move nor be destroyed while
    // something may still call them.
    editor::TopSpeeds store()
    {
        // A track without an entry gives nullopt, which is distinct from a stored number.
        return {[this](const QString& game, const QString& track) -> std::optional<int> {
                    const auto it = kept.find(game + u'/' + track);
                    return it == kept.end() ? std::nullopt : std::optional<int>(it->second);
                },
                [this](const QString& game, const QString& track, std::optional<int> mph) {
                    const QString key = game + u'/' + track;
                    // Logged before the map changes, and for removals too: 200 for track folder
                    // "x" of nascar is logged as "nascar/x=200", its removal as "nascar/x=".
                    writes << key + u'=' + (mph ? QString::number(*mph) : QString());
                    if (mph)
                        kept[key] = *mph;
                    else
                        kept.erase(key);
                }};
    }
};

} // namespace

Q_DECLARE_METATYPE(QPalette)

// The Gearing window: its figures, the top speed of each track, Copy, Save Picture, help, themes.
class TestGearingWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Taken once, before a test has changed the application's palette, so that cleanup() has the
    // starting one to go back to.
    void initTestCase() { m_light = QApplication::palette(); }
    void init() { platform::messages::startRecording(); }
    void cleanup();

    // gameRows() supplies the "game" column that the test fetches, so the test runs once for each
    // of its rows.
    void madeWhenFirstAskedForAndClosesWithEditor_data() { gameRows(); }
    void madeWhenFirstAskedForAndClosesWithEditor();
    void figuresFollowBothPanels_data();
    void figuresFollowBothPanels();
    void gearsThatDoNotFallAreMarked_data();
    void gearsThatDoNotFallAreMarked();
    void panelWithoutSetupIsSaid_data() { gameRows(); }
    void panelWithoutSetupIsSaid();
    void topSpeedInMphRememberedPerTrack_data();
    void topSpeedInMphRememberedPerTrack();
    void copyPutsChartAndTable_data() { gameRows(); }
    void copyPutsChartAndTable();
    void savePicture_data();
    void savePicture();
    void f1OpensTheWindowsTopic_data();
    void f1OpensTheWindowsTopic();
    void readsOnLightAndDarkThemes_data();
    void readsOnLightAndDarkThemes();
    void chartDescribesWhatItShows_data() { gameRows(); }
    void chartDescribesWhatItShows();

private:
    // The editor of the test row's game on a demo folder, shown, both panels on the row's gears,
    // and its gearing window opened from the menu.
    GearingWindow* open(const QString& game, editor::TopSpeeds speeds = {});
    // Panel 1 shows track `track` of its list, its picks left unsaved, with the game's gears.
    bool switchTrack(const QString& game, int track);

    // Owns the editor window, and through it the gearing window that open() returns; such pointers
    // are good only until cleanup() or the next open().
    std::unique_ptr<DemoWindow> m_ownDemo;
    QPalette m_light;
};

// Qt Test calls this after every data row, failed ones included, so a row that stops halfway
// leaves nothing behind for the next.
void TestGearingWindow::cleanup()
{
    // The palette belongs to the whole application; without this a dark row would colour the rows
    // after it.
    QApplication::setPalette(m_light);
    // The editor goes before the messages are counted, so one raised while it closes counts as
    // well.
    m_ownDemo.reset();
    QCOMPARE(platform::messages::take().size(), 0); // every message was looked at
}

// Gives nullptr as soon as a step fails, which callers check with QVERIFY. Without `speeds` the
// window gets an empty TopSpeeds and keeps the top speeds itself.
GearingWindow* TestGearingWindow::open(const QString& game, editor::TopSpeeds speeds)
{
    m_ownDemo = std::make_unique<DemoWindow>();
    if (!m_ownDemo->open(gameNamed(game), DemoWindow::Kind::Shown))
        return nullptr;
    editor::EditorWindow& w = *m_ownDemo->window;
    const GameGears gears = gearsOf(game);
    // Both panels are set before the window exists, so its first figures already come from these
    // ratios.
    if (!setGears(w.panel(1), gears.one) || !setGears(w.panel(2), gears.two))
        return nullptr;
    // Called directly and not through the menu item, because only this way can the test's own
    // store of top speeds be handed in.
    GearingWindow* g = GearingWindow::showFor(w, std::move(speeds));
    // Active itself, not only beside its editor, so that its keys reach it.
    if (!QTest::qWaitForWindowExposed(g))
        return nullptr;
    g->activateWindow();
    // Activation is only a request to the window system, so its effect is waited for; on a timeout
    // the caller gets nullptr.
    return QTest::qWaitFor([g] { return QApplication::activeWindow() == g; }) ? g : nullptr;
}

// True only if the panel's track box really stands on `track` afterwards and the known gears could
// be picked again. They have to be picked again because the other track's setup brings its own
// ratios, and the expected speeds rest on panel 1's top gear.
bool TestGearingWindow::switchTrack(const QString& game, int track)
{
    editor::Panel& one = m_ownDemo->window->panel(1);
    // The gears picked earlier are unsaved, so the panel asks before it leaves the track; the
    // answer has to be waiting before selectTrack(). The recorded question is then taken, or
    // cleanup() would fail the row.
    platform::messages::setNextChoices({platform::Answer::Discard});
    one.selectTrack(track);
    (void)platform::messages::take();
    return one.trackBox()->currentIndex() == track && setGears(one, gearsOf(game).one);
}

void TestGearingWindow::madeWhenFirstAskedForAndClosesWithEditor()
{
    QFETCH(QString, game);
    // A demo of its own and not m_ownDemo, since this test gives up ownership of the editor window
    // and lets it delete itself.
    auto demo = std::make_unique<DemoWindow>();
    QVERIFY(demo->open(gameNamed(game), DemoWindow::Kind::Shown));
    editor::EditorWindow* w = demo->window.get();
    // Nothing of it is made with the editor.
    QCOMPARE(w->findChildren<GearingWindow*>().size(), 0);
    QAction* item = childNamed<QAction>(*w, "mnuGearing");
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    item->trigger();
    // A QPointer turns null when its object is deleted, which the last check relies on.
    QPointer<GearingWindow> g = w->findChild<GearingWindow*>("frmGearing");
    QVERIFY(g);
    QVERIFY(g->isVisible());
    QVERIFY(g->isWindow());
    // A window with this attribute set would keep the application running after the last editor
    // had been closed.
    QVERIFY(!g->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(g->windowTitle(), "Gearing - " + QLatin1String(gameNamed(game).info.name));
    // Closed and asked for again: the same window.
    g->close();
    QVERIFY(!g->isVisible());
    item->trigger();
    QCOMPARE(w->findChildren<GearingWindow*>().size(), 1);
    QVERIFY(g->isVisible());
    // The editor goes, and its gearing window with it.
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    // With WA_DeleteOnClose the window deletes itself, so the unique_ptr has to let go first or it
    // would be deleted twice.
    demo->window.release();
    QVERIFY(w->close());
    // Deletion on close is deferred to the event loop, so the check runs the loop until the
    // pointer is null.
    QTRY_VERIFY(g.isNull());
}

void TestGearingWindow::figuresFollowBothPanels_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("gear"); // 0 for first gear
    // Ratio, speed at the limit, engine speed after the shift and gap, each of panel 1, panel 2
    // and the difference; "-" for an empty cell.
    QTest::addColumn<QString>("cells");
    // Speed is 100 times panel 1's top ratio divided by the gear's ratio: 330 / 9.80 = 33.7. First
    // gear has no gear below it, so the engine speed after the shift and the gap stay empty.
    QTest::newRow("nascar 1st") << "nascar" << 0 << "9.80 9.80 0.00 33.7 33.7 0.0 - - - - - -";
    // The engine speed after the shift is this ratio over the one below: 4.40 / 6.90 = 63.8 per
    // cent. The gap is the speed less that of the gear below: 75.0 - 330 / 6.90 = 27.2.
    QTest::newRow("nascar 3rd") << "nascar" << 2
                                << "4.40 4.40 0.00 75.0 75.0 0.0 63.8 63.8 0.0 27.2 27.2 0.0";
    // Panel 2 is measured by panel 1's top gear as well, so its 3.50 reaches 330 / 3.50 = 94.3 and
    // not 100. Differences are panel 2 less panel 1, with a plus sign when positive and no sign at
    // zero.
    QTest::newRow("nascar 4th") << "nascar" << 3
                                << "3.30 3.50 +0.20 100.0 94.3 -5.7 75.0 79.5 +4.5 25.0 19.3 -5.7";
    // Only the fifth gear differs here: 350 / 3.80 = 92.1 against 350 / 3.90 = 89.7, and 3.80 /
    // 4.30 = 88.4 against 3.90 / 4.30 = 90.7.
    QTest::newRow("indycar 5th") << "indycar" << 4
                                 << "3.80 3.90 +0.10 92.1 89.7 -2.4 88.4 90.7 +2.3 10.7 8.3 -2.4";
    // The sixth gears are equal, yet the last two quantities differ, because both depend on the
    // fifth gear: 3.50 / 3.80 = 92.1 against 3.50 / 3.90 = 89.7.
    QTest::newRow("indycar 6th") << "indycar" << 5
                                 << "3.50 3.50 0.00 100.0 100.0 0.0 92.1 89.7 -2.4 7.9 10.3 +2.4";
}

void TestGearingWindow::figuresFollowBothPanels()
{
    QFETCH(QString, game);
    QFETCH(int, gear);
    QFETCH(QString, cells);
    GearingWindow* g = open(game);
    QVERIFY(g);
    QCOMPARE(table(g)->rowCount(), int(setup::gearSettings(gameNamed(game)).size()));
    QCOMPARE(table(g)->verticalHeaderItem(gear)->text(), setup::gearName(gameNamed(game), gear));
    QCOMPARE(table(g)->horizontalHeaderItem(3)->text(), "Speed at\nlimit (%)\nPanel 1");
    QStringList expected = cells.split(u' ');
    // Compares whole entries, so a lone "-" becomes an empty cell while "-5.7" keeps its sign.
    std::ranges::replace(expected, QStringLiteral("-"), QString());
    QCOMPARE(row(g, gear), expected);
    // Panel 2 takes panel 1's gears, and the difference goes.
    editor::EditorWindow& w = *m_ownDemo->window;
    QVERIFY(setGears(w.panel(2), gearsOf(game).one));
    QCOMPARE(row(g, gear).mid(0, 3), (QStringList{expected[0], expected[0], "0.00"}));
    // Panel 2's speed now equals what panel 1's was, since panel 1's top gear, the measure for
    // both, has not changed.
    QCOMPARE(row(g, gear)[4], expected[3]);
    // Hidden, the window reads the panels once it shows again.
    g->close();
    // Panel 1 gets panel 2's former ratios while the window is closed, so the cell read below has
    // to show expected[1].
    QVERIFY(setGears(w.panel(1), gearsOf(game).two));
    g = GearingWindow::showFor(w);
    QCOMPARE(row(g, gear)[0], expected[1]);
}

void TestGearingWindow::gearsThatDoNotFallAreMarked_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("gears");
    QTest::addColumn<int>("marked");
    QTest::addColumn<QString>("note");
    // Hides the row() helper inside this function. The note is part of the row's name, which tells
    // apart the two nascar rows.
    const auto row = [](const char* game, const char* gears, int marked, const char* note) {
        QTest::addRow("%s %s", game, note) << QString(game) << QString(gears) << marked << note;
    };
    // `marked` is a table row counted from 0, so 3 is 4th gear. A ratio equal to the one below is
    // marked just as a higher one is.
    row("nascar", "9.80 6.90 4.40 4.40", 3, "In panel 1, 4th is not taller than 3rd.");
    // Here 2nd is higher than 1st, 9.90 against 9.80. 3rd falls again to 4.40, so only one gear is
    // marked.
    row("nascar", "9.80 9.90 4.40 3.30", 1, "In panel 1, 2nd is not taller than 1st.");
    row("indycar", "9.00 6.50 5.10 4.30 3.80 3.80", 5, "In panel 1, 6th is not taller than 5th.");
}

void TestGearingWindow::gearsThatDoNotFallAreMarked()
{
    QFETCH(QString, game);
    QFETCH(QString, gears);
    QFETCH(int, marked);
    QFETCH(QString, note);
    GearingWindow* g = open(game);
    QVERIFY(g);
    QLabel* notes = childNamed<QLabel>(*g, "lblGearingNotes");
    QVERIFY(notes);
    QVERIFY(!notes->isVisible()); // nothing to say of falling gears
    QVERIFY(setGears(m_ownDemo->window->panel(1), gears));
    QVERIFY(notes->isVisible());
    QCOMPARE(notes->text(), note);
    QVERIFY_WORDING(notes->text().split(u'\n'), QString());
    for (int n = 0; n < table(g)->rowCount(); ++n) {
        for (int c = 0; c < table(g)->columnCount(); ++c) {
            const QTableWidgetItem* item = table(g)->item(n, c);
            // Columns 0, 3, 6 and 9 belong to panel 1. In the marked row exactly these four are
            // bold and have a tooltip; panel 2 still has falling gears, so its cells and the
            // differences stay plain.
            const bool panelOne = c % 3 == 0;
            QCOMPARE(item->font().bold(), panelOne && n == marked);
            QCOMPARE(item->toolTip().isEmpty(), !(panelOne && n == marked));
        }
    }
    // The loop has shown that this tooltip is not empty; an empty one would be contained in any
    // note.
    QVERIFY(note.contains(table(g)->item(marked, 0)->toolTip()));
    QVERIFY(g->tableText().contains(note));
}

void TestGearingWindow::panelWithoutSetupIsSaid()
{
    QFETCH(QString, game);
    GearingWindow* g = open(game);
    QVERIFY(g);
    // A document made from the game alone holds no setup, which stands in for an empty panel.
    // showPanels() takes the documents directly, so the panels themselves need not be emptied.
    const setup::SetupDocument nothing(gameNamed(game));
    const setup::SetupDocument& one = m_ownDemo->window->panel(1).document();
    QLabel* notes = childNamed<QLabel>(*g, "lblGearingNotes");

    g->showPanels(one, nothing);
    QCOMPARE(notes->text(), "Panel 2 shows no setup.");
    const QStringList first = row(g, 0);
    QCOMPARE(first[0], gearsOf(game).one.section(u' ', 0, 0));
    // Panel 2's cells and the differences for ratio and speed; a difference needs both sides, so
    // it is empty too.
    for (const int c : {1, 2, 4, 5})
        QCOMPARE(first[c], QString());
    QCOMPARE(first[3], table(g)->item(0, 3)->text());
    QVERIFY(!first[3].isEmpty());

    g->showPanels(nothing, one);
    QCOMPARE(notes->text(), "Panel 1 shows no setup.");
    QVERIFY(!row(g, 0)[4].isEmpty()); // reckoned from panel 2's top gear
    QCOMPARE(row(g, 0)[3], QString());

    g->showPanels(nothing, nothing);
    QCOMPARE(notes->text(), "Panel 1 shows no setup.\nPanel 2 shows no setup.");
    for (int n = 0; n < table(g)->rowCount(); ++n)
        QCOMPARE(row(g, n).join(QString()), QString());
}

void TestGearingWindow::topSpeedInMphRememberedPerTrack_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("store"); // else the window keeps them
    for (const char* key : gameKeys()) {
        QTest::addRow("%s in the program's settings", key) << QString(key) << true;
        QTest::addRow("%s in the window", key) << QString(key) << false;
    }
}

void TestGearingWindow::topSpeedInMphRememberedPerTrack()
{
    QFETCH(QString, game);
    QFETCH(bool, store);
    FakeTopSpeeds speeds;
    // An empty TopSpeeds makes the window remember the speeds itself; the fake then sees no
    // writes, so the checks on it apply only to the rows with a store.
    GearingWindow* g = open(game, store ? speeds.store() : editor::TopSpeeds{});
    QVERIFY(g);
    const QString first = m_ownDemo->window->panel(1).shownTrackFolder();
    // The top gear's row: panel 1's speed there is the measure itself, 100.0 in per cent or
    // exactly the mph typed, whatever the ratios are.
    const int top = table(g)->rowCount() - 1;
    auto* field = childNamed<QLineEdit>(*g, "txtTopSpeed");
    QVERIFY(field);
    QCOMPARE(field->text(), QString());
    QCOMPARE(row(g, top)[3], "100.0");

    field->setFocus();
    // The keys arrive one at a time, so the field passes through "2" and "20"; only the last write
    // is compared below, not how many there were.
    QTest::keyClicks(field, "200");
    QCOMPARE(row(g, top)[3], "200.0");
    QCOMPARE(table(g)->horizontalHeaderItem(3)->text(), "Speed at\nlimit (mph)\nPanel 1");
    QCOMPARE(table(g)->horizontalHeaderItem(9)->text(), "Gap to gear\nbelow (mph)\nPanel 1");
    if (store)
        QCOMPARE(speeds.writes.last(), game + u'/' + first + "=200");

    // Another track has its own top speed, none at first; the first keeps its own.
    QVERIFY(switchTrack(game, 1));
    QCOMPARE(field->text(), QString());
    QCOMPARE(row(g, top)[3], "100.0");
    // The field is empty for this track, so the digits make up the whole number and need no
    // selection first.
    QTest::keyClicks(field, "150");
    QCOMPARE(row(g, top)[3], "150.0");
    QVERIFY(switchTrack(game, 0));
    QCOMPARE(field->text(), "200");
    QCOMPARE(row(g, top)[3], "200.0");

    // Emptied: per cent again, and nothing kept for the track.
    field->selectAll();
    // With all the text selected, one key empties the field without passing through "20" and "2".
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(row(g, top)[3], "100.0");
    QCOMPARE(table(g)->horizontalHeaderItem(3)->text(), "Speed at\nlimit (%)\nPanel 1");
    QVERIFY(switchTrack(game, 1));
    QCOMPARE(field->text(), "150");
    QVERIFY(switchTrack(game, 0));
    QCOMPARE(field->text(), QString());
    if (store) {
        // Still the last write after two more switches of track. The entry itself is erased, so
        // the map is left with the other track's 150 alone.
        QCOMPARE(speeds.writes.last(), game + u'/' + first + u'=');
        QCOMPARE(speeds.kept.size(), std::size_t(1));
    }
}

void TestGearingWindow::copyPutsChartAndTable()
{
    QFETCH(QString, game);
    GearingWindow* g = open(game);
    QVERIFY(g);
    // Emptied first, so that what an earlier row copied cannot satisfy the checks.
    QApplication::clipboard()->clear();
    // The table has the focus on purpose: Qt's item views answer Ctrl+C themselves by copying the
    // current cell, and the window's own Copy has to win over that.
    table(g)->setFocus();
    QTest::keyClick(table(g), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    QCOMPARE(image.size(), g->picture().size());
    // Two empty pictures would have equal sizes too, so a least width is asked for as well.
    QVERIFY(image.width() > 200);

    const QStringList lines = data->text().split(u'\n');
    QCOMPARE(lines[0].split(u'\t').mid(0, 5),
             (QStringList{"Gear", "Ratio, Panel 1", "Ratio, Panel 2", "Ratio, Difference",
                          "Speed at limit (%), Panel 1"}));
    // Twelve tabs separate thirteen columns: the gear's name and the table's twelve. The line
    // breaks of the table's headers must not get into this line.
    QCOMPARE(lines[0].count(u'\t'), 12);
    const QStringList ratios = gearsOf(game).one.split(u' ');
    for (int n = 0; n < table(g)->rowCount(); ++n) {
        const QStringList cells = lines[n + 1].split(u'\t');
        QCOMPARE(cells[0], setup::gearName(gameNamed(game), n));
        QCOMPARE(cells.mid(1), row(g, n));
        // Checked against the ratios picked as well, since the comparison above would also pass if
        // table and copy were wrong alike.
        QCOMPARE(cells[1], ratios[n]);
    }
    // Then the panels' names.
    QVERIFY(lines.contains("Panel 1: " + m_ownDemo->window->panel(1).fileBox()->currentText()));
}

void TestGearingWindow::savePicture_data()
{
    QTest::addColumn<QString>("target");  // in a scratch folder; "/dev/null" as it is
    QTest::addColumn<QString>("refusal"); // what the message says; empty when it is saved
    const auto row = [](const char* name, const char* target, const char* refusal) {
        QTest::newRow(name) << QString(target) << QString(refusal);
    };
    row("a new file", "gears.png", "");
    row("over a file", "old.png", "");
    // An empty answer stands for a cancelled dialog: no message is expected and no file is looked
    // for.
    row("cancelled", "", "");
    row("a pipe", "pipe.png", "pipe");
    row("a device", "/dev/null", "device");
    row("a missing folder", "missing/gears.png", "could not be saved");
}

void TestGearingWindow::savePicture()
{
    QFETCH(QString, target);
    QFETCH(QString, refusal);
    GearingWindow* g = open("nascar");
    QVERIFY(g);
    QTemporaryDir dir;
    // "gears.png" lands in the scratch folder, while "/dev/null" and the empty answer pass
    // unchanged. The folder "missing" is not created, so writing there has to fail.
    const QString path =
        target.startsWith(u'/') || target.isEmpty() ? target : dir.filePath(target);
    if (target == "old.png")
        QVERIFY(writeBytes(path, "old bytes"));
    if (target == "pipe.png")
        QVERIFY(makePipe(path));
    // The answer has to be waiting before the key is pressed, as the dialog is asked for while the
    // key is being handled.
    platform::filedialog::setNextAnswers({path});
    {
        // Opening a pipe for writing blocks while nobody reads it, so the key press runs under a
        // watchdog whose scope ends right after it.
        const Watchdog watchdog("Save Picture");
        QTest::keyClick(g, Qt::Key_S, Qt::ControlModifier);
    }
    const platform::FileDialogOptions asked = platform::filedialog::lastOptions();
    QCOMPARE(asked.title, "Save Picture");
    QCOMPARE(asked.filter, "PNG pictures (*.png)");
    QCOMPARE(asked.suffix, "png");
    const QString file = m_ownDemo->window->panel(1).fileBox()->currentText();
    // completeBaseName() drops only the last suffix, so a setup "a.b.stg" is offered as
    // "a.b-gearing.png".
    QCOMPARE(asked.name, QFileInfo(file).completeBaseName() + "-gearing.png");
    QCOMPARE(asked.folder, m_ownDemo->window->panel(1).folder());
    const QList<platform::ShownMessage> shown = platform::messages::take();
    if (refusal.isEmpty()) {
        QCOMPARE(shown.size(), 0);
        if (!path.isEmpty()) {
            // Decoding as PNG also shows that "old bytes" was replaced; a file still holding that
            // text would load as an empty image of another size.
            const QImage saved(path, "PNG");
            QCOMPARE(saved.size(), g->picture().size());
        }
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Save Picture");
    QVERIFY2(shown[0].lines.join(u' ').contains(refusal), qPrintable(shown[0].lines.join(u' ')));
    QVERIFY_WORDING(shown[0].lines, QDir::toNativeSeparators(path));
    // The pipe must still be a pipe: a refusal that had first put an ordinary file in its place
    // would fail here.
    if (target == "pipe.png")
        QVERIFY(isPipe(path));
}

void TestGearingWindow::f1OpensTheWindowsTopic_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("focus"); // where F1 is pressed
    // Each program's help document, for each game it edits.
    const char* const focus[] = {"txtTopSpeed", "tblGearing"};
    // Runs on across programs and games, so the rows take turns at pressing F1 in the text field
    // and in the table.
    int n = 0;
    for (const char* program : {"pado", "braxo", "torvek"}) {
        for (const setup::GameInfo* game : programNamed(program).games) {
            QTest::addRow("%s %s", program, game->key)
                << QString(game->key) << QStringLiteral(":/help/%1.html").arg(program)
                << QString(focus[n++ % 2]);
        }
    }
}

void TestGearingWindow::f1OpensTheWindowsTopic()
{
    QFETCH(QString, game);
    QFETCH(QString, document);
    QFETCH(QString, focus);
    DemoWindow demo;
    // The demo's folder is filled and handed to its navigation before the editor is built. open()
    // is not used because the help document has to be given to the editor's constructor.
    QVERIFY(tools::makeDemoGame(gameNamed(game), demo.dir.path()).ok());
    demo.nav.setFolders(demo.dir.path());
    editor::EditorWindow w(gameNamed(game), {&demo.nav, nullptr, {}, document});
    // The editor lives on the stack, so it must not delete itself when closed.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    GearingWindow* g = GearingWindow::showFor(w);
    QVERIFY(QTest::qWaitForWindowActive(g));
    QWidget* focused = childNamed<QWidget>(*g, focus);
    QVERIFY(focused);
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_F1);
    QTextBrowser* browser = nullptr;
    // The help viewer is a window of its own, so it is looked for among the application's
    // top-level widgets; hidden ones are passed over.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "helpViewer" && top->isVisible())
            browser = top->findChild<QTextBrowser*>("helpBrowser");
    }
    QVERIFY(browser);
    // The resource path ":/help/pado.html" becomes "qrc:/help/pado.html", the form in which the
    // browser reports its source, followed by the topic's anchor.
    const QUrl expected("qrc" + document + "#topic-" + QString::number(setup::GearingHelpTopic));
    QCOMPARE(browser->source(), expected);
    QVERIFY(browser->toHtml().contains("Gearing window"));
    // Left open, this viewer could be the one the next row finds.
    browser->window()->close();
}

void TestGearingWindow::readsOnLightAndDarkThemes_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QPalette>("palette");
    for (const char* key : gameKeys()) {
        QTest::addRow("%s light", key) << QString(key) << QApplication::palette();
        QTest::addRow("%s dark", key) << QString(key) << darkPalette();
    }
}

void TestGearingWindow::readsOnLightAndDarkThemes()
{
    QFETCH(QString, game);
    QFETCH(QPalette, palette);
    GearingWindow* g = open(game);
    QVERIFY(g);
    // Changed while the window is already open, so the window has to follow a change of theme and
    // not merely read the palette when it is made. The events are then processed so that the
    // change reaches the widgets.
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
    const QColor base = g->palette().color(QPalette::Base);
    QCOMPARE(base, palette.color(QPalette::Base));
    for (int p = 1; p <= 2; ++p) {
        const QColor colour = editor::style::panelColour(p, g->palette());
        // Row 0, columns 0 and 1: the ratios of panel 1 and panel 2, each written in its panel's
        // colour.
        const QBrush text = table(g)->item(0, p - 1)->foreground();
        QCOMPARE(text.color(), colour);
        QVERIFY2(editor::style::contrast(colour, base) >= 4.5, qPrintable(colour.name()));
    }
    const QImage picture = g->picture();
    // A pixel just inside the corner, where only the background is expected.
    QCOMPARE(picture.pixelColor(1, 1), base);
    for (int p = 1; p <= 2; ++p) {
        const QColor colour = editor::style::panelColour(p, g->palette());
        // More than a hundred pixels, so that a few blended ones that happen to come close to the
        // colour are not enough.
        QVERIFY2(pixelsLike(picture, colour) > 100, qPrintable(colour.name()));
    }
    QVERIFY(pixelsLike(picture, g->palette().color(QPalette::Text)) > 100);
}

void TestGearingWindow::chartDescribesWhatItShows()
{
    QFETCH(QString, game);
    GearingWindow* g = open(game);
    QVERIFY(g);
    QWidget* chart = childNamed<QWidget>(*g, "picGearing");
    QVERIFY(chart);
    QCOMPARE(chart->accessibleName(), "Gear chart");
    const QString said = chart->accessibleDescription();
    const QString file = m_ownDemo->window->panel(1).fileBox()->currentText();
    QVERIFY2(said.startsWith("Engine speed in per cent of its limit against road speed (% of "
                             "panel 1's top gear at the limit)"),
             qPrintable(said));
    QStringList speeds;
    for (int n = 0; n < table(g)->rowCount(); ++n)
        speeds << row(g, n)[3];
    QCOMPARE(speeds.last(), "100.0"); // panel 1's top gear, by which the speeds are reckoned
    // The top gear is taken off the list because the sentence joins it with "and": for nascar
    // "33.7, 47.8, 75.0 and 100.0."
    const QString last = speeds.takeLast();
    QVERIFY2(said.contains("Panel 1, " + file + ": the gears reach the limit at " +
                           speeds.join(", ") + " and " + last + "."),
             qPrintable(said));
    QVERIFY2(said.contains("Panel 2, "), qPrintable(said));

    g->showPanels(m_ownDemo->window->panel(1).document(), setup::SetupDocument(gameNamed(game)));
    QVERIFY2(chart->accessibleDescription().endsWith("Panel 2 shows no setup."),
             qPrintable(chart->accessibleDescription()));
}

// The test class is declared in a .cpp file, so the code that moc makes for its slots has to be
// included here.
QTEST_MAIN(TestGearingWindow)
#include "tst_gearingwindow.moc"
