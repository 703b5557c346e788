/*
 * Opens each of the program's windows on a simulated screen and checks that its frame fits and
 * that no visible control cuts off its text. main() describes the screen in a temporary file,
 * points Qt's offscreen platform at it and only then makes the QApplication. initTestCase()
 * confirms that screen and scale took effect, since the measurements would otherwise mean nothing.
 */
#include "platform/gui/messagebox.h"
#include "tests/app/appwindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

constexpr QSize Screen(1920, 1080);

// What of a control's text does not show, in logical pixels across; zero when it all shows.
int clipped(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox option;
        // Takes over the box's size, font and state, from which the style works out the room left
        // for text beside the arrow.
        option.initFrom(box);
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        return std::max(0,
                        box->fontMetrics().horizontalAdvance(box->currentText()) - field.width());
    }
    // A wrapped label lacks height rather than width, so the 1 is only a sign that text is cut
    // off, not a measure.
    if (const auto* label = qobject_cast<const QLabel*>(w); label && label->wordWrap())
        return label->heightForWidth(label->width()) > label->height() ? 1 : 0;
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w)) {
        const QSize wanted = w->sizeHint();
        if (w->height() < wanted.height())
            return 1;
        return std::max(0, wanted.width() - w->width());
    }
    // Other kinds of widget count as fully shown.
    return 0;
}

} // namespace

// The windows at a larger scale (QT_SCALE_FACTOR) on a 1920 by 1080 screen.
class TestWindowScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { platform::messages::startRecording(); }
    void cleanup();

    void windowsFitAndShowAllTheirText_data() { windowRows(); }
    void windowsFitAndShowAllTheirText();
};

void TestWindowScale::initTestCase()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    QCOMPARE(screen->devicePixelRatio(), scale);
    // Qt reports the screen in logical pixels: at a scale of 1.5 it is 1280 by 720, and multiplied
    // by 1.5 that gives 1920 by 1080 again.
    QCOMPARE(screen->geometry().size() * scale, Screen);
}

void TestWindowScale::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QCOMPARE(platform::messages::take().size(), 0);
}

void TestWindowScale::windowsFitAndShowAllTheirText()
{
    AppWindow shown;
    QWidget* w = shown.openRow();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect screen = w->screen()->availableGeometry();
    QVERIFY2(screen.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                 .arg(w->frameGeometry().x())
                                                                 .arg(w->frameGeometry().y())
                                                                 .arg(w->frameGeometry().width())
                                                                 .arg(w->frameGeometry().height())
                                                                 .arg(screen.width())
                                                                 .arg(screen.height())));
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        // Controls hidden inside the window are skipped, as their size says nothing about what a
        // user sees.
        if (c->isVisibleTo(w))
            QVERIFY2(clipped(c) == 0,
                     qPrintable(c->objectName() + ": " + c->metaObject()->className()));
    }
}

// The screen is set before the application starts, as the scale is.
int main(int argc, char** argv)
{
    // Declared before the application, so the folder with the screen file outlives it.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    const QByteArray json = QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0,
        "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(Screen.width())
                                .arg(Screen.height())
                                .toUtf8();
    if (!dir.isValid() || !writeBytes(config, json))
        return 1;
    // Qt chooses its platform while QApplication is constructed, so setting this any later would
    // have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication app(argc, argv);
    TestWindowScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowscale.moc"
