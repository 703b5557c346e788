#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Does `answer` to the message box once it is shown.
void whenShown(std::function<void(QMessageBox&)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            whenShown(answer);
            return;
        }
        answer(*box);
    });
}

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

// The real message boxes, shown and answered as a user does.
class TestMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosePressesTheButtonClicked_data();
    void choosePressesTheButtonClicked();
    void escapeCancels();
};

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
    QCOMPARE(platform::choose(nullptr, "Replace?", {"race.stg exists.", "Replace it?"}, verbs),
             chosen);
    offered.sort();
    QCOMPARE(offered, (QStringList{"Cancel", "Replace", "Replace All", "Skip"}));
}

void TestMessageBox::escapeCancels()
{
    QString shownText;
    whenShown([&](QMessageBox& box) {
        shownText = box.text();
        // A name with "&" keeps it: it is no access key.
        QVERIFY(buttonNamed(box, "Use a&&b.stg"));
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    QCOMPARE(
        platform::choose(nullptr, "Not a DOS Name", {"one", "two"}, {"Use a&b.stg", "Keep Name"}),
        -1);
    QCOMPARE(shownText, "one\ntwo");
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
