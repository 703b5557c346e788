#include "platform/savedialog.h"

#include <QTest>

class TestSaveDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suffixOfFilter_data();
    void suffixOfFilter();
    void answersInAdvance();
};

void TestSaveDialog::suffixOfFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("pdf") << "PDF files (*.pdf)"
                         << "pdf";
    QTest::newRow("first of two") << "Text files (*.txt *.text)"
                                  << "txt";
    QTest::newRow("setting files") << "Setting files (*.stg)"
                                   << "stg";
    QTest::newRow("any file") << "All files (*)"
                              << "";
}

void TestSaveDialog::suffixOfFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(platform::suffixOfFilter(filter), suffix);
}

void TestSaveDialog::answersInAdvance()
{
    platform::savedialog::setNextFileNames({"/tmp/a.stg", QString()});
    const platform::SaveDialogOptions options{"Title", "/tmp", "Setting files (*.stg)", "stg"};
    QCOMPARE(platform::getSaveFileName(nullptr, options), "/tmp/a.stg");
    QCOMPARE(platform::getSaveFileName(nullptr, options), QString());
    QCOMPARE(platform::getSaveFileName(nullptr, options), QString()); // none left: cancelled
    QCOMPARE(platform::savedialog::lastOptions().title, "Title");
}

QTEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"
