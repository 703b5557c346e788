/*
 * Checks the save dialog in three ways: the suffix taken from a filter, answers queued in advance
 * in place of a dialog, and Qt's own dialog on screen. One test of the real dialog builds it
 * directly and measures its columns; the other goes through the blocking getSaveFileName and looks
 * inside from a timer.
 */
#include "platform/gui/filedialog.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

// Qt Test runs the slots in the order they are declared, so their order in this list matters.
class TestSaveDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suffixOfFilter_data();
    void suffixOfFilter();
    // Before the answers in advance, which stand in for the dialog from then on.
    void dialogStartsWithTheName();
    void answersInAdvance();
    void columnsShowWhatTheyHold_data();
    void columnsShowWhatTheyHold();
};

// The suffix comes from the first pattern in the brackets, without its "*."; a bare "*" names no
// suffix and gives an empty string.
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
    // Each call takes the next answer from the queue, and an empty string stands for a cancelled
    // dialog.
    platform::filedialog::setNextAnswers({"/tmp/a.stg", QString()});
    const platform::FileDialogOptions options{"Title", "/tmp", "Setting files (*.stg)", "stg"};
    QCOMPARE(platform::getSaveFileName(nullptr, options), "/tmp/a.stg");
    QCOMPARE(platform::getSaveFileName(nullptr, options), QString());
    QCOMPARE(platform::getSaveFileName(nullptr, options), QString()); // none left: cancelled
    // The options of a call are kept even when no dialog opens, so a test can see what was asked
    // for.
    QCOMPARE(platform::filedialog::lastOptions().title, "Title");
}

void TestSaveDialog::columnsShowWhatTheyHold_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<qint64>("size");
    QTest::newRow("setting files")
        << QStringList{"qualify.stg", "race.stg", "tight.stg"} << qint64(128);
    // The name has 70 letters and 4 more for ".stg", 74 in all, past the length up to which the
    // name column must show it whole.
    QTest::newRow("a long name") << QStringList{QString(70, u'n') + ".stg", "race.stg"}
                                 << qint64(128);
    // 1536 MiB is 1610612736 bytes, which gives the size column a longer text than 128 bytes does.
    QTest::newRow("a large file") << QStringList{"huge.stg"} << qint64(1536) * 1024 * 1024;
}

// Qt's own dialog, where the desktop offers none: the size, type and date of every file show in
// full, the name up to a length, and every column fits the dialog, which fits its screen.
void TestSaveDialog::columnsShowWhatTheyHold()
{
    QFETCH(QStringList, names);
    QFETCH(qint64, size);
    QTemporaryDir dir;
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(size));
    }
    const platform::FileDialogOptions options{"Save As", dir.path(), "Setting files (*.stg)",
                                              "stg"};
    // Built directly and shown without blocking, so the test can go on measuring while the dialog
    // is open.
    const std::unique_ptr<QFileDialog> dialog =
        platform::filedialog::makeSaveDialog(nullptr, options);
    auto* view = dialog->findChild<QTreeView*>();
    QVERIFY(view);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The file model loads the folder in the background; measured before the rows are in, the
    // columns would seem to fit.
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), names.size());
    const QHeaderView* header = view->header();
    const auto fits = [&](int column) {
        // QTreeView makes this function protected while its base class has it public, hence the
        // cast. The call is virtual, so the tree's own version still runs.
        return static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column) <=
               header->sectionSize(column);
    };
    const bool shortNames =
        std::ranges::all_of(names, [](const QString& n) { return n.size() < 40; });
    // Column 0 holds the name and is checked only when all names are under 40 characters. Widths
    // may settle late, so each check is repeated until it holds or times out.
    for (int c = 0; c < header->count(); ++c) {
        if (!header->isSectionHidden(c) && (c > 0 || shortNames))
            QTRY_VERIFY2(fits(c),
                         qPrintable(view->model()->headerData(c, Qt::Horizontal).toString()));
    }
    // The columns together must not be wider than the visible area, or the view would have to
    // scroll sideways.
    QTRY_VERIFY(header->length() <= view->viewport()->width());
    QVERIFY(dialog->screen()->availableGeometry().width() >= dialog->frameGeometry().width());
}

// The real dialog, shown: it starts in the folder with the name filled in.
void TestSaveDialog::dialogStartsWithTheName()
{
    QTemporaryDir dir;
    QString shownName;
    QString shownFolder;
    // Queued before the blocking call below, so that it runs in the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        shownName = name->text();
        shownFolder = dialog->directory().absolutePath();
        // Closes the dialog as cancelled, which lets getSaveFileName return, with an empty name.
        dialog->reject();
    });
    const platform::FileDialogOptions options{"Title", dir.path(), "Setting files (*.stg)", "stg",
                                              "qualify.stg"};
    QCOMPARE(platform::getSaveFileName(nullptr, options), QString());
    QCOMPARE(shownName, "qualify.stg");
    QCOMPARE(shownFolder, dir.path());
}

QTEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"
