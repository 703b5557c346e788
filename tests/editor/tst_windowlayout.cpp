#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "platform/gui/messagebox.h"
#include "tests/editor/demowindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <map>

using namespace testsupport;

namespace {

// Where each shown box and button of a window stands, from panel 1's track box.
std::map<QString, QRect> arrangement(const editor::EditorWindow& w)
{
    const QWidget* origin = w.panel(1).trackBox();
    const QPoint zero = origin->mapTo(&w, QPoint());
    std::map<QString, QRect> out;
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        if (c->isVisible() &&
            (qobject_cast<const QComboBox*>(c) || qobject_cast<const QPushButton*>(c)))
            out[c->objectName()] = QRect(c->mapTo(&w, QPoint()) - zero, c->size());
    }
    return out;
}

} // namespace

// How an editor window arranges itself, and keeps its arrangement when it grows.
class TestWindowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { platform::messages::startRecording(); }
    void cleanup() { QCOMPARE(platform::messages::take().size(), 0); }

    void growingKeepsTheArrangement_data() { rows(); }
    void growingKeepsTheArrangement();
    void commandsCloseUpWithoutNavigation_data() { rows(); }
    void commandsCloseUpWithoutNavigation();
    void twinButtonsAreEquallyWide_data() { rows(); }
    void twinButtonsAreEquallyWide();

private:
    // Each game, in pado and alone.
    void rows()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("alone");
        for (const char* key : gameKeys()) {
            QTest::addRow("%s", key) << key << false;
            QTest::addRow("%s alone", key) << key << true;
        }
    }
    [[nodiscard]] bool open(DemoWindow& demo)
    {
        QFETCH(QString, game);
        QFETCH(bool, alone);
        return demo.open(gameNamed(game),
                         alone ? DemoWindow::Kind::Alone : DemoWindow::Kind::Shown);
    }
};

void TestWindowLayout::growingKeepsTheArrangement()
{
    DemoWindow demo;
    QVERIFY(open(demo));
    editor::EditorWindow& w = *demo.window;
    const auto before = arrangement(w);
    const QSize was = w.size();
    w.resize(was + QSize(500, 300));
    QTRY_COMPARE(w.size(), was + QSize(500, 300));
    QCOMPARE(arrangement(w), before);
    // In the middle: as far from the left edge as from the right.
    const QRect file(w.panel(1).fileBox()->mapTo(&w, QPoint()), w.panel(1).fileBox()->size());
    const int left = w.panel(1).trackBox()->mapTo(&w, QPoint()).x();
    QVERIFY2(std::abs(left - (w.width() - 1 - file.right())) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(left).arg(w.width() - 1 - file.right())));
}

void TestWindowLayout::commandsCloseUpWithoutNavigation()
{
    QFETCH(bool, alone);
    DemoWindow demo;
    QVERIFY(open(demo));
    editor::EditorWindow& w = *demo.window;
    const auto at = arrangement(w);
    const QRect track = at.at("cboTracks2");
    const QRect first = at.at(alone ? "cmdPrintCompare" : w.game().names.toMainButton);
    const QRect second = at.at(alone ? "cmdExit" : w.game().names.toOtherButton);
    // The row of commands begins below the track boxes, and its first two fill their width.
    QVERIFY(first.top() > track.bottom());
    QCOMPARE(first.left(), track.left());
    QVERIFY(second.left() > first.right());
    QVERIFY(std::abs(second.right() - track.right()) <= 1);
}

void TestWindowLayout::twinButtonsAreEquallyWide()
{
    DemoWindow demo;
    QVERIFY(open(demo));
    for (const char* name : {"cmdSave", "cmdSaveAs", "cmdPrint"}) {
        auto* one = demo.window->findChild<QPushButton*>(QLatin1String(name));
        auto* two = demo.window->findChild<QPushButton*>(QLatin1String(name) + u'2');
        QVERIFY(one && two);
        QVERIFY(std::abs(one->width() - two->width()) <= 1); // an odd pixel goes to one of them
        // Room either side of the caption.
        const QFontMetrics fm(one->font());
        for (QPushButton* b : {one, two}) {
            const int text = fm.horizontalAdvance(b->text().remove(u'&'));
            QVERIFY2(b->width() >= text + 4 * fm.averageCharWidth(), qPrintable(b->objectName()));
        }
    }
}

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
