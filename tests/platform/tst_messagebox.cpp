#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using platform::Answer;

Q_DECLARE_METATYPE(platform::Answer)

// The real question boxes, shown and answered as a user does: their buttons, and Escape.
class TestMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void questionButtons_data();
    void questionButtons();
};

void TestMessageBox::questionButtons_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("buttons"); // their texts, sorted
    QTest::addColumn<QString>("press");       // a button's text, or "Escape"
    QTest::addColumn<Answer>("expected");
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
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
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
    seen.sort();
    QCOMPARE(seen, buttons);
    QCOMPARE(text, "First line\nSecond line");
    QCOMPARE(answer, expected);
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
