#include "platform/savedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestSaveDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suffixOfFilter_data();
    void suffixOfFilter();
    // Before the answers in advance, which stand in for the dialog from then on.
    void dialogStartsWithTheName();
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

// The real dialog, shown: it starts in the folder with the name filled in.
void TestSaveDialog::dialogStartsWithTheName()
{
    QTemporaryDir dir;
    QString shownName;
    QString shownFolder;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        shownName = name->text();
        shownFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    const platform::SaveDialogOptions options{"Title", dir.path(), "Setting files (*.stg)", "stg",
                                              "qualify.stg"};
    QCOMPARE(platform::getSaveFileName(nullptr, options), QString());
    QCOMPARE(shownName, "qualify.stg");
    QCOMPARE(shownFolder, dir.path());
}

QTEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"
