/*
 * Opens the windows that have a help topic, presses F1 or triggers the help command, and compares
 * the address the help viewer then shows with the expected document and anchor. A second test
 * reads the text of the shortcut topic and searches it for the keys of the actions and shortcuts
 * found in the open windows. Message recording starts before each row, and a message left over at
 * its end fails the row.
 */
#include "editor/garagewindow.h"
#include "platform/gui/messagebox.h"
#include "shell/helptopics.h"
#include "tests/app/appwindows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QShortcut>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <list>

using namespace testsupport;

namespace {

// What the help viewer shows: its document and topic; empty when it is not open.
QString helpSource()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("helpViewer") && w->isVisible())
            return w->findChild<QTextBrowser*>("helpBrowser")->source().toString();
    }
    return {};
}

// The text of a topic of a help document, without its markup.
QString topicText(const QString& document, int topic)
{
    QFile file(document);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    // The closing quote and bracket belong to the search, so topic 1 does not match the anchor of
    // topic 12.
    const qsizetype start = html.indexOf(QStringLiteral("<a name=\"topic-%1\">").arg(topic));
    if (start < 0)
        return {};
    // The topic ends at the next h2 or h3, or with the document when none follows. This needs the
    // anchor inside or after its own heading: placed before it, the text would stop at that
    // heading.
    const qsizetype end = html.indexOf(QRegularExpression("<h[23]>"), start + 1);
    QTextDocument text;
    text.setHtml(html.mid(start, end < 0 ? -1 : end - start));
    return text.toPlainText();
}

// F1 in `window`, once it is the active window.
bool pressF1(QWidget* window)
{
    window->activateWindow();
    // Activation is granted by the window system some time after the request, so the key waits for
    // it. On a timeout no key is sent and the caller's check fails.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return false;
    QTest::keyClick(window, Qt::Key_F1);
    return true;
}

} // namespace

// The help of the windows beyond the editors' boxes: F1 in each opens its topic of the program's
// document, which lists every shortcut key of the programs' windows.
class TestHelpTopics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { platform::messages::startRecording(); }
    void cleanup();

    void f1OpensTheWindowsTopic_data();
    void f1OpensTheWindowsTopic();
    void everyShortcutIsInTheHelp_data();
    void everyShortcutIsInTheHelp();
};

void TestHelpTopics::cleanup()
{
    closeWindows();
    // Taken after the windows are closed, so that a message raised by closing counts too.
    QCOMPARE(platform::messages::take().size(), 0);
}

void TestHelpTopics::f1OpensTheWindowsTopic_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("window"); // or the command that opens the topic
    QTest::addColumn<int>("topic");
    const QList<std::pair<const char*, const char*>> documents{
        {"pado", "nascar"}, {"pado", "indycar"}, {"braxo", "nascar"}, {"torvek", "indycar"}};
    for (const auto& [document, game] : documents) {
        const QString help = QStringLiteral(":/help/%1.html").arg(QLatin1String(document));
        QTest::addRow("%s %s garage", document, game)
            << help << game << "frmGarage" << shell::help::Garage;
        QTest::addRow("%s %s garage help", document, game)
            << help << game << "mnuGarageHelp" << shell::help::Garage;
        QTest::addRow("%s %s game folders", document, game)
            << help << game << "dlgGameFolders" << shell::help::GameFolders;
        QTest::addRow("%s %s save to tracks", document, game)
            << help << game << "dlgSaveToTracks" << shell::help::SaveToTracks;
    }
}

void TestHelpTopics::f1OpensTheWindowsTopic()
{
    QFETCH(QString, document);
    QFETCH(QString, game);
    QFETCH(QString, window);
    QFETCH(int, topic);
    QTemporaryDir dir;
    const setup::Game& g = gameNamed(game);
    QVERIFY_OK(tools::makeDemoGame(g, dir.path()));
    // The window is given the address of nav, so nav is declared first and destroyed last.
    FakeNavigator nav;
    nav.setGameFolders(&app::padoProgram(), dir.filePath("pado.ini"), {});
    nav.setFolders(dir.path());
    editor::EditorWindow w(g, {&nav, nullptr, {}, document});
    // The window lives on the stack; deleting itself on close would destroy it twice.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    if (window == "frmGarage") {
        QVERIFY(pressF1(editor::GarageWindow::showFor(w)));
    } else if (window == "mnuGarageHelp") {
        editor::GarageWindow::showFor(w)->findChild<QAction*>(window)->trigger();
    } else if (window == "dlgGameFolders") {
        w.findChild<QAction*>("mnuGameFolders")->trigger();
        QVERIFY(pressF1(w.findChild<QDialog*>(window)));
    } else {
        bool pressed = false;
        // The modal dialog keeps trigger() from returning, so F1 is queued beforehand and runs in
        // the dialog's event loop. If no dialog comes up, pressed stays false.
        QTimer::singleShot(0, [&pressed] {
            QWidget* dialog = QApplication::activeModalWidget();
            pressed = dialog && pressF1(dialog);
            // Closed even when F1 failed, as trigger() would otherwise never return.
            if (dialog)
                dialog->close();
        });
        w.findChild<QAction*>("mnuSaveToTracks")->trigger();
        QVERIFY(pressed);
    }
    // For pado the address starts with "qrc:/help/pado.html#".
    QTRY_COMPARE(helpSource(), "qrc" + document + "#" + platform::helpAnchor(topic));
    // The address alone would match even if the document had no such anchor.
    QVERIFY(!topicText(document, topic).isEmpty());
}

void TestHelpTopics::everyShortcutIsInTheHelp_data()
{
    QTest::addColumn<QString>("document");
    for (const char* program : {"pado", "braxo", "torvek"})
        QTest::addRow("%s", program)
            << QStringLiteral(":/help/%1.html").arg(QLatin1String(program));
}

// Every key of a command, or of a shortcut of its own, in every window the programs show.
void TestHelpTopics::everyShortcutIsInTheHelp()
{
    QFETCH(QString, document);
    const QString listed = topicText(document, shell::help::ShortcutKeys);
    QVERIFY(!listed.isEmpty());
    // The windows stay open together until the search below. A list never moves its elements as it
    // grows, unlike a vector.
    std::list<AppWindow> shown;
    QVERIFY(shown.emplace_back().open("frmPADO", {}, false));
    for (const char* game : gameKeys()) {
        QVERIFY(shown.emplace_back().open("frmGarage", QLatin1String(game), false));
        QVERIFY(shown.emplace_back().open({}, QLatin1String(game), true));
    }
    QStringList missing;
    int keys = 0;
    // The key is escaped because a bare plus is an operator: Ctrl+S would match "CtrlS" and not
    // itself.
    const auto look = [&](const QKeySequence& key, const QObject* of) {
        ++keys;
        // The whole key, not the start of a longer one: Ctrl+S is not Ctrl+Shift+S.
        const QRegularExpression whole(
            QStringLiteral("(^|[\\s,(])%1($|[\\s,.)])")
                .arg(QRegularExpression::escape(key.toString(QKeySequence::PortableText))));
        if (!listed.contains(whole))
            missing << key.toString() + QStringLiteral(" of ") + of->objectName();
    };
    // A window inside another is reached twice, so keys counts lookups, not different keys.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        for (const QAction* a : w->findChildren<QAction*>()) {
            for (const QKeySequence& key : a->shortcuts())
                look(key, a);
        }
        for (const QShortcut* s : w->findChildren<QShortcut*>())
            look(s->key(), s);
    }
    // Guards against passing because hardly any keys were found.
    QVERIFY(keys > 20);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

QTEST_MAIN(TestHelpTopics)
#include "tst_helptopics.moc"
