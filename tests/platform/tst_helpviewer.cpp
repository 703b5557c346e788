/*
 * Opens the help viewer on the real help documents and checks where it stands, how it is reused
 * and closed, and that the documents and the program agree on the topic numbers. The expected
 * topics come from the games' own setting tables and the shell's list, so a setting with a new
 * topic fails here until each document concerned has its anchor. The tests find the viewer from
 * outside, by object name among the top-level windows. The last ones press F1 on controls with a
 * topic of their own, one from their group, or none.
 */
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "platform/gui/helpviewer.h"
#include "setup/changesummary.h"
#include "setup/gearing.h"
#include "shell/helptopics.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <memory>
#include <set>

namespace {

// Hidden windows are counted too, so a viewer that was closed but not destroyed is still found.
QList<QWidget*> viewers()
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("helpViewer"))
            found.append(w);
    return found;
}

// Null unless there is exactly one viewer, so each test that uses it also fails when a second one
// has been made.
QTextBrowser* browser()
{
    const QList<QWidget*> v = viewers();
    return v.size() == 1 ? v.first()->findChild<QTextBrowser*>("helpBrowser") : nullptr;
}

// Where the text with `anchor` starts in the document; -1 when it has no such anchor.
qreal anchorTop(QTextBrowser* b, const QString& anchor)
{
    // An anchor is part of the character format, so the text is searched fragment by fragment. The
    // answer is the top of the whole block, even if the anchor stands further along in it.
    QTextDocument* doc = b->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return doc->documentLayout()->blockBoundingRect(block).top();
    return -1;
}

// The topics of a game's boxes, and of the windows and commands beyond them, which every document
// holds.
std::set<int> topicsOf(const setup::Game& game)
{
    // A set, because several settings may share one topic while a document holds its anchor once.
    std::set<int> topics{game.trackHelpTopic, game.fileHelpTopic, setup::GearingHelpTopic,
                         setup::HistoryHelpTopic};
    for (const setup::Setting& s : game.settings)
        topics.insert(s.helpTopic);
    topics.insert(std::begin(shell::help::All), std::end(shell::help::All));
    return topics;
}

// The topics each help document must hold: its editors' boxes and the windows beyond them, and in
// pado the start window's two buttons as well.
QList<std::pair<QString, std::set<int>>> documents()
{
    // The pado document serves both games, so it needs the union of their topics; those they share
    // are kept once.
    std::set<int> pado = topicsOf(nascar::game());
    pado.merge(topicsOf(indycar::game()));
    pado.insert({2, 3});
    return {{":/help/pado.html", pado},
            {":/help/braxo.html", topicsOf(nascar::game())},
            {":/help/torvek.html", topicsOf(indycar::game())}};
}

// Gives the first group of each match in the order of the text. Repeats are kept, and the check
// that each topic occurs just once relies on that.
QStringList captures(const QString& text, const char* pattern)
{
    QStringList found;
    auto it = QRegularExpression(QLatin1String(pattern)).globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured(1));
    return found;
}

} // namespace

// No test destroys the viewer, so it lives on from one to the next, and each must open the
// document it needs and not count on a fresh window.
class TestHelpViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensAtTopic_data();
    void opensAtTopic();
    void contentsForTopicZero();
    void oneViewerBroughtBack();
    void missingDocumentIsNamed();
    void escapeClosesViewer();
    void documentsLinkEveryTopic_data();
    void documentsLinkEveryTopic();
    void f1OpensFocusedTopic_data();
    void f1OpensFocusedTopic();
};

void TestHelpViewer::opensAtTopic_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("topic");
    // One row for each pair of document and topic, so a failure names both.
    for (const auto& [document, topics] : documents())
        for (int topic : topics)
            QTest::addRow("%s %d", qPrintable(document), topic) << document << topic;
}

void TestHelpViewer::opensAtTopic()
{
    QFETCH(QString, document);
    QFETCH(int, topic);
    platform::showHelp(nullptr, document, topic);
    QTextBrowser* b = browser();
    QVERIFY(b);
    QVERIFY(b->window()->isVisible());
    // The document is given as ":/help/..." and becomes a URL by putting "qrc" before it.
    QCOMPARE(b->source(), QUrl("qrc" + document + "#topic-" + QString::number(topic)));
    const qreal top = anchorTop(b, platform::helpAnchor(topic));
    // Without the anchor the result is -1. Zero is refused as well, for a topic at the very top
    // could not show that the view had scrolled.
    QVERIFY2(top > 0, "the document has no anchor for the topic");
    // The topic's heading stands at the top of the view, unless the document ends first.
    const int expected = qMin(qRound(top), b->verticalScrollBar()->maximum());
    QVERIFY(expected > 0);
    // Two pixels are allowed for rounding. With the topic at 940 and a scroll bar that ends at
    // 900, any value from 898 to 902 passes.
    QVERIFY2(qAbs(b->verticalScrollBar()->value() - expected) <= 2,
             qPrintable(QString("scrolled to %1, the topic is at %2")
                            .arg(b->verticalScrollBar()->value())
                            .arg(expected)));
}

void TestHelpViewer::contentsForTopicZero()
{
    // Scrolls away from the top first, or the return to 0 below would prove nothing.
    platform::showHelp(nullptr, ":/help/braxo.html", 30);
    QTextBrowser* b = browser();
    QVERIFY(b);
    QVERIFY(b->verticalScrollBar()->value() > 0);
    platform::showHelp(nullptr, ":/help/braxo.html", 0);
    QCOMPARE(b->source(), QUrl("qrc:/help/braxo.html"));
    QCOMPARE(b->verticalScrollBar()->value(), 0);
    QCOMPARE(b->window()->windowTitle(), QString("Braxo Help"));
}

void TestHelpViewer::oneViewerBroughtBack()
{
    platform::showHelp(nullptr, ":/help/pado.html", 2);
    platform::showHelp(nullptr, ":/help/torvek.html", 11);
    QCOMPARE(viewers().size(), 1);
    QWidget* viewer = viewers().first();
    QCOMPARE(browser()->source(), QUrl("qrc:/help/torvek.html#topic-11"));

    // Closing only hides the window. The pointer is used again below, and the next showHelp() must
    // bring back this same widget.
    viewer->close(); // by the user
    QVERIFY(!viewer->isVisible());
    platform::showHelp(nullptr, ":/help/torvek.html", 11);
    QCOMPARE(viewers(), QList<QWidget*>{viewer});
    QVERIFY(viewer->isVisible());
    // Help open must not keep the program alive once its last window closes.
    QVERIFY(!viewer->testAttribute(Qt::WA_QuitOnClose));

    viewer->showMinimized();
    platform::showHelp(nullptr, ":/help/torvek.html", 13);
    // Showing help for another topic has to restore a minimized viewer, not just change its page
    // behind the taskbar.
    QVERIFY(!(viewer->windowState() & Qt::WindowMinimized));
}

void TestHelpViewer::escapeClosesViewer()
{
    platform::showHelp(nullptr, ":/help/braxo.html", 14);
    QTextBrowser* b = browser();
    QVERIFY(b);
    QWidget* viewer = b->window();
    viewer->activateWindow();
    // Qt gives the keyboard focus only within the active window, so the key press has to wait for
    // it.
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Escape);
    QVERIFY(!viewer->isVisible());
}

void TestHelpViewer::missingDocumentIsNamed()
{
    platform::showHelp(nullptr, ":/help/nothing.html", 14);
    QTextBrowser* b = browser();
    QVERIFY(b);
    QVERIFY(b->window()->isVisible());
    QVERIFY(b->toPlainText().contains(":/help/nothing.html"));
    // A real document afterwards shows again.
    platform::showHelp(nullptr, ":/help/braxo.html", 14);
    // The same browser is read again, so this also shows that a failed load does not spoil the
    // next one.
    QVERIFY(!b->toPlainText().contains(":/help/nothing.html"));
    QVERIFY(anchorTop(b, "topic-14") > 0);
}

void TestHelpViewer::documentsLinkEveryTopic_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QList<int>>("topics");
    // A std::set runs in ascending order, so the list is already sorted for the comparison in the
    // test.
    for (const auto& [document, topics] : documents())
        QTest::newRow(qPrintable(document)) << document << QList<int>(topics.begin(), topics.end());
}

void TestHelpViewer::documentsLinkEveryTopic()
{
    QFETCH(QString, document);
    QFETCH(QList<int>, topics);
    QFile file(document);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Works on the raw HTML and knows only this exact spelling of the tags: another attribute
    // before name or href, or single quotes, would hide an anchor or link.
    const QStringList anchors = captures(html, R"re(<a name="([^"]+)")re");
    const QStringList links = captures(html, R"re(<a href="#([^"]+)")re");

    QList<int> numbered;
    // "topic-" has six characters, and the rest is the number; text that is no number becomes 0.
    for (const QString& anchor : anchors)
        if (anchor.startsWith("topic-"))
            numbered.append(anchor.mid(6).toInt());
    // Sorted but not made unique, so a topic anchored twice shows up: 11, 11, 13 does not equal
    // 11, 13.
    std::sort(numbered.begin(), numbered.end());
    QCOMPARE(numbered, topics); // each topic once, and no other numbers

    // Checked in both directions: each anchor but that of the contents needs a link, and each link
    // needs an anchor.
    for (const QString& anchor : anchors)
        if (anchor != "contents")
            QVERIFY2(links.contains(anchor), qPrintable(anchor + " is not in the contents"));
    for (const QString& link : links)
        QVERIFY2(anchors.contains(link), qPrintable("a link to the missing anchor " + link));
}

void TestHelpViewer::f1OpensFocusedTopic_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QUrl>("opened");
    QTest::newRow("its own topic") << "pressure" << QUrl("qrc:/help/braxo.html#topic-16");
    // The field has no topic itself, so the search must go up to the box around it.
    QTest::newRow("the topic of its group") << "inGroup" << QUrl("qrc:/help/braxo.html#topic-20");
    // Neither the button nor the window has a topic, which opens the document without an anchor.
    QTest::newRow("no topic: the contents") << "plain" << QUrl("qrc:/help/braxo.html");
}

void TestHelpViewer::f1OpensFocusedTopic()
{
    QFETCH(QString, control);
    QFETCH(QUrl, opened);
    // The window owns all the controls made below, so they go with it when the test ends, early or
    // not.
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    auto* pressure = new QLineEdit(window.get());
    pressure->setObjectName("pressure");
    platform::setHelpTopic(pressure, 16);
    auto* group = new QGroupBox("Shocks", window.get());
    platform::setHelpTopic(group, 20);
    auto* inGroup = new QLineEdit(group);
    inGroup->setObjectName("inGroup");
    (new QVBoxLayout(group))->addWidget(inGroup);
    auto* plain = new QPushButton("Plain", window.get());
    plain->setObjectName("plain");
    // The casts give the list one element type, as it cannot be deduced from three different
    // pointers.
    for (QWidget* w : {static_cast<QWidget*>(pressure), static_cast<QWidget*>(group),
                       static_cast<QWidget*>(plain)})
        layout->addWidget(w);
    platform::installContextHelp(window.get(), ":/help/braxo.html");
    platform::installContextHelp(window.get(),
                                 ":/help/braxo.html"); // once is enough, twice is harmless

    window->show();
    window->activateWindow();
    // F1 has to arrive in an active window with the control focused, as it would from a user.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget* focused = window->findChild<QWidget*>(control);
    QVERIFY(focused);
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_F1);
    QTextBrowser* b = browser();
    QVERIFY(b);
    QVERIFY(b->window()->isVisible());
    QCOMPARE(b->source(), opened);
}

// These tests make widgets and so need a QApplication, which the guiless main does not provide.
QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
