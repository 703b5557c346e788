/*
 * Opens real modal question boxes and checks their buttons, their text and the answer they return.
 * The calls under test block until the box closes, so a callback is queued on a zero timer first;
 * it runs inside the box's own event loop, notes what is shown and closes the box. Control then
 * returns to the test, which compares the notes and the answer.
 */
#include "platform/gui/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using platform::Answer;

// The data table carries an Answer in a QVariant, which needs the type declared to Qt. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(platform::Answer)

namespace {

// Does `answer` to the message box once it is shown.
void whenShown(std::function<void(QMessageBox&)> answer)
{
    // With no message box up yet, the function queues itself again, so it tries at each turn of
    // the event loop until one is modal.
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            whenShown(answer);
            return;
        }
        answer(*box);
    });
}

// Texts are compared raw, so an ampersand in a label has to be given doubled, as the button holds
// it. Gives null, after a warning, when no text matches.
QPushButton* buttonNamed(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* b : box.buttons()) {
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    }
    qWarning("no button %s", qPrintable(text));
    return nullptr;
}

} // namespace

// The real question boxes, shown and answered as a user does: their buttons, and Escape.
class TestMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void questionButtons_data();
    void questionButtons();
    void choosePressesTheButtonClicked_data();
    void choosePressesTheButtonClicked();
    void escapeCancels();
};

void TestMessageBox::questionButtons_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("buttons"); // their texts, sorted
    QTest::addColumn<QString>("press");       // a button's text, or "Escape"
    QTest::addColumn<Answer>("expected");
    // Cancel is not among the answers passed in, yet both lists of texts have it: choose is
    // expected to add it itself.
    const QList<Answer> unsaved{Answer::Save, Answer::Discard};
    const QStringList unsavedTexts{"Cancel", "Discard", "Save"};
    const QList<Answer> changed{Answer::Overwrite, Answer::Reload};
    const QStringList changedTexts{"Cancel", "Overwrite", "Reload"};
    QTest::newRow("save") << unsaved << unsavedTexts << "Save" << Answer::Save;
    QTest::newRow("discard") << unsaved << unsavedTexts << "Discard" << Answer::Discard;
    QTest::newRow("cancel") << unsaved << unsavedTexts << "Cancel" << Answer::Cancel;
    QTest::newRow("unsaved, escape") << unsaved << unsavedTexts << "Escape" << Answer::Cancel;
    QTest::newRow("overwrite") << changed << changedTexts << "Overwrite" << Answer::Overwrite;
    QTest::newRow("reload") << changed << changedTexts << "Reload" << Answer::Reload;
    QTest::newRow("changed, escape") << changed << changedTexts << "Escape" << Answer::Cancel;
}

void TestMessageBox::questionButtons()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, buttons);
    QFETCH(QString, press);
    QFETCH(Answer, expected);
    QStringList seen;
    QString text;
    // The lambda fills locals by reference, which works because choose does not return before the
    // box is closed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            // text() returns a copy, so dropping an access key mark, "&Save" to "Save", leaves the
            // button itself alone.
            seen << b->text().remove(u'&');
            if (b->text().remove(u'&') == press)
                target = b;
        }
        if (press == "Escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else if (target)
            target->click();
        else
            box->reject(); // a missing button fails below
    });
    const Answer answer =
        platform::choose(nullptr, "Question", {"First line", "Second line"}, answers);
    // The order of buttons depends on the desktop's style, so it is taken out of the comparison.
    seen.sort();
    QCOMPARE(seen, buttons);
    QCOMPARE(text, "First line\nSecond line");
    QCOMPARE(answer, expected);
}

// Position counts: chooseVerb returns the index of the verb pressed, so "Skip" gives 1, and -1
// stands for Cancel. The first verb is expected to be the default button.
const QStringList verbs{"Replace", "Skip", "Replace All"};

void TestMessageBox::choosePressesTheButtonClicked_data()
{
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("chosen");
    QTest::newRow("Replace") << "Replace" << 0;
    QTest::newRow("Skip") << "Skip" << 1;
    QTest::newRow("Replace All") << "Replace All" << 2;
    QTest::newRow("Cancel") << "Cancel" << -1;
}

void TestMessageBox::choosePressesTheButtonClicked()
{
    QFETCH(QString, click);
    QFETCH(int, chosen);
    QStringList offered;
    whenShown([&](QMessageBox& box) {
        for (QAbstractButton* b : box.buttons())
            offered << b->text();
        QCOMPARE(box.icon(), QMessageBox::NoIcon);
        QCOMPARE(box.defaultButton(), buttonNamed(box, "Replace"));
        buttonNamed(box, click)->click();
    });
    QCOMPARE(platform::chooseVerb(nullptr, "Replace?", {"race.stg exists.", "Replace it?"}, verbs),
             chosen);
    offered.sort();
    QCOMPARE(offered, (QStringList{"Cancel", "Replace", "Replace All", "Skip"}));
}

// The verb goes in as "Use a&b.stg" and the button must hold "Use a&&b.stg", which Qt draws with
// one ampersand. Escape gives the same -1 as the Cancel button.
void TestMessageBox::escapeCancels()
{
    QString shownText;
    whenShown([&](QMessageBox& box) {
        shownText = box.text();
        // A name with "&" keeps it: it is no access key.
        QVERIFY(buttonNamed(box, "Use a&&b.stg"));
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    QCOMPARE(platform::chooseVerb(nullptr, "Not a DOS Name", {"one", "two"},
                                  {"Use a&b.stg", "Keep Name"}),
             -1);
    QCOMPARE(shownText, "one\ntwo");
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
