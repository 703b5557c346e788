/*
 * Opens demo editor windows under light and dark palettes and checks that their text can be read
 * and that differing settings stand out. One test reads colours from the boxes' palettes and wants
 * a contrast of at least 4.5; another grabs painted boxes and looks at a pixel. Both put another
 * file in panel 2 first, so that some settings differ. The contrast function they lean on is
 * tested against known ratios. Style and palette belong to the whole application, so they are
 * saved once at the start and put back after each data row.
 */
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "editor/windowstyle.h"
#include "platform/gui/messagebox.h"
#include "tests/editor/demowindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTest>

#include <memory>

using editor::style::contrast;
using namespace testsupport;

namespace {

// A dark desktop theme: light text on dark grey.
QPalette darkPalette(const QColor& face)
{
    // This constructor derives a whole palette from the button colour; the lines below replace the
    // window, base and text roles, so `face` stays the colour of the buttons.
    QPalette p(face);
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::Base, QColor(42, 42, 42));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, QColor(230, 230, 230));
    return p;
}

} // namespace

Q_DECLARE_METATYPE(QPalette)

// The panels' colours on light and dark desktop themes.
class TestWindowColours : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Taken before a test changes either. The style is kept by name because setStyle() deletes
        // the style object it replaces, so a kept pointer would dangle.
        m_light = QApplication::palette();
        m_style = QApplication::style()->name();
    }
    void init() { platform::messages::startRecording(); }
    void cleanup()
    {
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_light);
        // Comes last because a failing QCOMPARE returns at once, which would leave the row's style
        // and palette to the next one.
        QCOMPARE(platform::messages::take().size(), 0);
    }

    void contrastAsTheGuidelinesReckonIt_data();
    void contrastAsTheGuidelinesReckonIt();
    void panelTextReadsOnItsBoxes_data();
    void panelTextReadsOnItsBoxes();
    void marksShowInEveryStyle_data();
    void marksShowInEveryStyle();

private:
    QPalette m_light;
    QString m_style;
};

void TestWindowColours::contrastAsTheGuidelinesReckonIt_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("expected");
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21. The next
    // row swaps the two: the order must not matter.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same") << QColor(192, 0, 0) << QColor(192, 0, 0) << 1.0;
    // The grey that just misses the mark for text on white.
    QTest::newRow("#777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
}

void TestWindowColours::contrastAsTheGuidelinesReckonIt()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, expected);
    // The expected ratios are rounded: #777 on white comes to about 4.478, which passes as 4.48
    // but could not pass as 4.5.
    QVERIFY2(std::abs(contrast(a, b) - expected) < 0.01,
             qPrintable(QString::number(contrast(a, b))));
}

void TestWindowColours::panelTextReadsOnItsBoxes_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QPalette>("before");
    QTest::addColumn<QPalette>("after"); // the theme the desktop changes to, while open
    // Every colour given, as a theme gives them.
    const QPalette light = QApplication::style()->standardPalette();
    const QPalette dark = darkPalette(QColor(53, 53, 53));
    // Here the buttons (80) differ from the window (53), so text that is measured against the
    // wrong one of the two can show up.
    const QPalette greyFaces = darkPalette(QColor(80, 80, 80));
    for (const char* key : gameKeys()) {
        QTest::addRow("%s light", key) << key << light << light;
        QTest::addRow("%s dark", key) << key << dark << dark;
        QTest::addRow("%s dark, grey faces", key) << key << greyFaces << greyFaces;
        // With two different palettes the window has to work out its colours again while open;
        // those chosen at opening would not do.
        QTest::addRow("%s light, then dark", key) << key << light << dark;
        QTest::addRow("%s dark, then light", key) << key << dark << light;
    }
}

void TestWindowColours::panelTextReadsOnItsBoxes()
{
    QFETCH(QString, game);
    QFETCH(QPalette, before);
    QFETCH(QPalette, after);
    QApplication::setPalette(before);
    DemoWindow demo;
    QVERIFY(demo.open(gameNamed(game),
                      DemoWindow::Kind::Shown)); // a window follows a new theme once shown
    editor::EditorWindow& w = *demo.window;
    w.panel(2).selectFile(1); // another file: some settings differ, some do not
    QApplication::setPalette(after);
    // The new palette reaches the window through events, so this waits for it. Where both palettes
    // are the same it holds at once.
    QTRY_COMPARE(w.palette().color(QPalette::Window), after.color(QPalette::Window));

    int marked = 0;
    for (int p = 1; p <= 2; ++p) {
        editor::Panel& panel = w.panel(p);
        QList<editor::ListBox*> boxes{panel.trackBox(), panel.fileBox()};
        for (int i = 0; i < int(w.game().settings.size()); ++i)
            boxes.append(panel.valueBox(i));
        for (const editor::ListBox* box : boxes) {
            const QPalette& c = box->palette();
            const QString name = box->objectName();
            QVERIFY2(contrast(c.color(QPalette::ButtonText), c.color(QPalette::Button)) >= 4.5,
                     qPrintable(name));
            QVERIFY2(contrast(c.color(QPalette::Text), c.color(QPalette::Base)) >= 4.5,
                     qPrintable(name));
            // An invalid colour means the box has no mark to measure. A valid one is checked even
            // if the box does not differ at present.
            if (box->mark().isValid())
                QVERIFY2(contrast(c.color(QPalette::ButtonText), box->mark()) >= 4.5,
                         qPrintable(name));
            // Dark themes are held to the contrast alone, as these colours would not do there: the
            // blue on a 53 grey has a ratio of only about 1.03, the red about 1.9.
            if (!editor::style::isDark(after)) {
                // The panels' own colours, on a light theme.
                QCOMPARE(c.color(QPalette::ButtonText),
                         p == 1 ? QColor(0, 0, 192) : QColor(192, 0, 0));
            }
            marked += box->property("differs").toBool() ? 1 : 0;
        }
    }
    // Guards against a run that proves nothing: with 30 settings the count over both panels must
    // lie from 1 to 59, so neither none nor all may differ.
    QVERIFY(marked > 0);
    QVERIFY(marked < 2 * int(w.game().settings.size()));
    if (editor::style::isDark(after)) {
        for (QLabel* label : w.findChildren<QLabel*>()) {
            if (label->property("differs").toBool())
                QVERIFY2(contrast(label->palette().color(QPalette::WindowText),
                                  label->palette().color(QPalette::Window)) >= 4.5,
                         qPrintable(label->text()));
        }
    }
}

void TestWindowColours::marksShowInEveryStyle_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QPalette>("palette");
    for (const QString& style : QStyleFactory::keys()) {
        for (const char* key : gameKeys()) {
            // The style is made only to be asked for its palette; the temporary pointer deletes it
            // at the end of the statement, when the row has its copy.
            QTest::addRow("%s %s light", key, qPrintable(style))
                << key << style
                << std::unique_ptr<QStyle>(QStyleFactory::create(style))->standardPalette();
            QTest::addRow("%s %s dark", key, qPrintable(style))
                << key << style << darkPalette(QColor(53, 53, 53));
        }
    }
}

// A style may paint a box's face in colours of its own: the mark shows whatever it does.
void TestWindowColours::marksShowInEveryStyle()
{
    QFETCH(QString, game);
    QFETCH(QString, style);
    QFETCH(QPalette, palette);
    QApplication::setStyle(style);
    QApplication::setPalette(palette);
    DemoWindow demo;
    QVERIFY(demo.open(gameNamed(game), DemoWindow::Kind::Shown));
    editor::EditorWindow& w = *demo.window;
    w.panel(2).selectFile(1);
    bool someMarked = false;
    for (int p = 1; p <= 2; ++p) {
        for (int i = 0; i < int(w.game().settings.size()); ++i) {
            editor::ListBox* box = w.panel(p).valueBox(i);
            // The face beside the entry, clear of its text.
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = false;
            // The style itself says where the entry goes, since each lays out a combo box its own
            // way. The pixel is taken one in from the right and one down from the top: a field at
            // (4, 3) and 80 wide has right() 83, so it is (82, 4).
            const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, box);
            const QColor face =
                box->grab().toImage().pixelColor(field.right() - 1, field.top() + 1);
            const bool marked = box->property("differs").toBool();
            someMarked |= marked;
            // A marked box must show exactly its own mark. An unmarked one is held against the
            // mark of the panel's first value box, and must not show that colour.
            if (marked)
                QCOMPARE(face.rgb(), box->mark().rgb());
            else
                QVERIFY2(face.rgb() != w.panel(p).valueBox(0)->mark().rgb(),
                         qPrintable(box->objectName()));
        }
    }
    // Without a marked box only the second branch would have run, and a mark that is never painted
    // would pass.
    QVERIFY(someMarked);
}

QTEST_MAIN(TestWindowColours)
#include "tst_windowcolours.moc"
