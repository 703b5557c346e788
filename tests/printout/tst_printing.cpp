/*
 * Drives the export and print commands of the editor with answers prepared for their dialogs, then
 * looks at the files written, the options the save dialog was given and the messages shown. The
 * answers have to be set before the call that asks for them. init gives each row fresh settings, a
 * fresh folder and the same example comparison, and cleanup fails a row that leaves a message
 * untaken. PDF files are checked by turning them back into text and comparing the words with the
 * text form.
 */
#include "editor/printing.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "shell/gamepaths.h"
#include "tests/printout/printoutfixture.h"
#include "tests/wording.h"

#include <QDir>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using setup::Printout;
using namespace printoutfixture;
using namespace testsupport;

class TestPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void exportWritesTheFormOfTheSuffix_data();
    void exportWritesTheFormOfTheSuffix();
    void exportCancelledWritesNothing();
    void exportFailureSaysWhy_data();
    void exportFailureSaysWhy();
    void longPrintoutContinuesOnNewPages();
    void printWithoutPrinter_data();
    void printWithoutPrinter();
    void exportsStartInTheLastExportsFolder();

private:
    [[nodiscard]] QString path(const QString& name) const { return m_dir->filePath(name); }
    // Looks in "out" alone, since the fixtures race.stg and qualify.stg lie in the folder above it
    // and would be counted too.
    [[nodiscard]] QStringList filesWritten() const
    {
        return QDir(m_dir->filePath("out")).entryList(QDir::Files);
    }

    std::optional<QTemporaryDir> m_dir;
    Printout m_printout;
};

void TestPrinting::initTestCase()
{
    // A CUPS server that is not there: the system has no printer at all.
    qputenv("CUPS_SERVER", "/nonexistent/pado-no-cups-server.sock");
    // Checked here because a failure in initTestCase stops the whole run; with a real default
    // printer, printNow would not ask the question that printWithoutPrinter expects.
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
}

void TestPrinting::init()
{
    platform::messages::startRecording();
    // The last export's folder is kept in these settings. Left over from an earlier row, it would
    // take the place of the folder the next one expects the dialog to open in.
    shell::programSettings(QCoreApplication::applicationName()).clear();
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    // Exports go here; "missing" is deliberately not made, for the rows that have to fail.
    QVERIFY(QDir(m_dir->path()).mkdir("out"));
    m_printout = exampleComparison(gameNamed("nascar"), m_dir->path());
}

void TestPrinting::cleanup()
{
    QCOMPARE(platform::messages::take().size(), 0); // every message was looked at
}

// Only the suffix of the chosen name decides the form, in either case of letters; one that is not
// PDF gives text.
void TestPrinting::exportWritesTheFormOfTheSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pdf");
    QTest::newRow("text") << "compare.txt" << false;
    QTest::newRow("pdf") << "compare.pdf" << true;
    QTest::newRow("pdf in capitals") << "COMPARE.PDF" << true;
    QTest::newRow("another suffix is text") << "compare.lst" << false;
}

void TestPrinting::exportWritesTheFormOfTheSuffix()
{
    QFETCH(QString, name);
    QFETCH(bool, pdf);
    const QString file = path("out/" + name);
    platform::filedialog::setNextAnswers({file});
    editor::exportPrintout(nullptr, m_printout, "Export Comparison",
                           {"race vs qualify", m_dir->path()});

    const auto options = platform::filedialog::lastOptions();
    QCOMPARE(options.title, "Export Comparison");
    QCOMPARE(options.folder, m_dir->path());
    QCOMPARE(options.filter, "Text files (*.txt);;PDF files (*.pdf)");
    QCOMPARE(options.suffix, "txt");
    // The suggested name comes without a suffix and gets the default one.
    QCOMPARE(options.name, "race vs qualify.txt");
    // The answer is used as it stands: "compare.lst" does not become "compare.lst.txt", and
    // nothing else is written beside it.
    QCOMPARE(filesWritten(), QStringList{name});

    const QByteArray bytes = readBytes(file);
    if (!pdf) {
        QCOMPARE(QString::fromUtf8(bytes), setup::printoutText(m_printout));
        return;
    }
    // Checked ahead of the skip, so that the form is still tested where pdftotext is not
    // installed.
    QVERIFY(bytes.startsWith("%PDF-"));
    if (!havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // Both sides pass through words(), as the PDF keeps the order of the words but not the columns
    // or blank lines of the text.
    QCOMPARE(words(pdfText(file)), words(setup::printoutText(m_printout)));
}

void TestPrinting::exportCancelledWritesNothing()
{
    // A null name is how the save dialog reports that it was cancelled.
    platform::filedialog::setNextAnswers({QString()});
    editor::exportPrintout(nullptr, m_printout, "Export Setting File 1", {"race", m_dir->path()});
    QVERIFY(filesWritten().isEmpty());
}

void TestPrinting::exportFailureSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target"); // what lies at the name
    QTest::addColumn<QString>("reason"); // empty: the system's
    // Six rows: text and PDF each have to refuse the same three targets in the same words.
    for (const char* suffix : {"txt", "pdf"}) {
        QTest::addRow("%s, missing folder", suffix)
            << QString("missing/compare.%1").arg(suffix) << "nothing"
            << "";
        // Not replaced by a file, as a setup save would not replace it.
        QTest::addRow("%s, a pipe", suffix) << QString("out/compare.%1").arg(suffix) << "pipe"
                                            << "it is a pipe";
        QTest::addRow("%s, a link to a pipe", suffix)
            << QString("out/compare.%1").arg(suffix) << "link"
            << "it is a pipe";
    }
}

void TestPrinting::exportFailureSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    const QString file = path(name);
    if (target == "pipe")
        QVERIFY(makePipe(file));
    // The pipe lies outside "out", and the link to it takes the name that is exported to.
    if (target == "link")
        QVERIFY(makePipe(path("pipe")) && QFile::link(path("pipe"), file));
    platform::filedialog::setNextAnswers({file});
    {
        // Opening a pipe for writing waits until someone reads it, so an export that did not look
        // first would hang here.
        const Watchdog guard("exporting");
        editor::exportPrintout(nullptr, m_printout, "Export Comparison",
                               {"race vs qualify", m_dir->path()});
    }

    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Export Comparison");
    QCOMPARE(shown[0].lines.size(), 2);
    const QString saved = QStringLiteral("The printout could not be saved as \"%1\": ")
                              .arg(QDir::toNativeSeparators(file));
    QVERIFY2(shown[0].lines[0].startsWith(saved), qPrintable(shown[0].lines[0]));
    // One more character would be the full stop alone, as in `saved` + "."; a longer line holds a
    // reason as well.
    QVERIFY(shown[0].lines[0].size() > saved.size() + 1); // the reason
    // The missing folder's row leaves the reason empty, since its text is the system's; there only
    // its presence is checked.
    if (!reason.isEmpty())
        QCOMPARE(shown[0].lines[0], saved + reason + ".");
    QCOMPARE(shown[0].lines[1], "Nothing was saved; try again with another folder or name.");
    QVERIFY_WORDING(shown[0].lines, QDir::toNativeSeparators(file));
    // exists() follows links, so the row with a link is true through the pipe behind it. For
    // "nothing" no file may have been made.
    QCOMPARE(QFileInfo::exists(file), target != "nothing");
    QCOMPARE(isPipe(file), target != "nothing");
    // Tells a link still in place from one replaced by a pipe or a file, which the two checks
    // above cannot.
    QCOMPARE(QFileInfo(file).isSymLink(), target == "link");
}

void TestPrinting::longPrintoutContinuesOnNewPages()
{
    if (!havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    Printout longer;
    // Five copies of the comparison are more than one page holds.
    for (int i = 0; i < 5; ++i)
        longer += m_printout;
    const QString file = path("out/long.pdf");
    platform::filedialog::setNextAnswers({file});
    editor::exportPrintout(nullptr, longer, "Export Comparison", {"long", m_dir->path()});

    const QString text = pdfText(file);
    // pdftotext ends every page with a form feed, so a single page gives one and two pages give
    // two.
    QVERIFY(text.count('\f') >= 2); // more than one page
    // words() splits at the form feeds too, so a line lost or printed twice at a page break shows
    // up as a difference.
    QCOMPARE(words(text), words(setup::printoutText(longer)));
}

void TestPrinting::printWithoutPrinter_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("name"); // answered in the save dialog; empty cancels it
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("failure");
    // A usable name is prepared even for "no": if the save dialog were opened all the same, a file
    // would appear and fail the row.
    QTest::newRow("no") << false << "out/compare.pdf" << false << false;
    QTest::newRow("yes") << true << "out/compare.pdf" << true << false;
    QTest::newRow("yes, then cancelled") << true << "" << false << false;
    QTest::newRow("yes, into a missing folder") << true << "missing/compare.pdf" << false << true;
}

void TestPrinting::printWithoutPrinter()
{
    QFETCH(bool, yes);
    QFETCH(QString, name);
    QFETCH(bool, written);
    QFETCH(bool, failure);
    // path("") would be the scratch folder itself, not the null name that cancels the dialog.
    const QString file = name.isEmpty() ? QString() : path(name);
    platform::filedialog::setNextAnswers({file});
    platform::messages::setNextAnswers({yes});

    editor::printNow(nullptr, m_printout, {"race vs qualify", m_dir->path()});

    auto shown = platform::messages::take();
    // The question comes first in every row; a failed save adds a second message.
    QCOMPARE(shown.size(), failure ? 2 : 1);
    QCOMPARE(shown[0].title, "Print");
    QCOMPARE(shown[0].lines,
             QStringList({"There is no default printer, so the printout was not printed.",
                          "Do you want to save it as a PDF file instead?"}));
    // After "no" the dialog is not opened, and its last options would be those of an earlier call.
    if (yes) {
        const auto options = platform::filedialog::lastOptions();
        QCOMPARE(options.title, "Save Printout as PDF");
        QCOMPARE(options.folder, m_dir->path());
        QCOMPARE(options.filter, "PDF files (*.pdf)");
        QCOMPARE(options.suffix, "pdf");
        QCOMPARE(options.name, "race vs qualify.pdf");
    }
    if (failure) {
        QCOMPARE(shown[1].title, "Save Printout as PDF");
        QVERIFY(shown[1].lines[0].contains(QDir::toNativeSeparators(file)));
    }
    QCOMPARE(filesWritten().size(), written ? 1 : 0);
    if (written) {
        QVERIFY(readBytes(file).startsWith("%PDF-"));
        if (havePdfToText())
            QCOMPARE(words(pdfText(file)), words(setup::printoutText(m_printout)));
    }
}

// The first export opens in the folder given, each later one in the folder the last export went
// to, a PDF as a text; a cancelled one, or one that failed, is not remembered. The folder is kept
// in the program's own settings file.
void TestPrinting::exportsStartInTheLastExportsFolder()
{
    QVERIFY(QDir(m_dir->path()).mkdir("elsewhere"));
    const QString track = path("out");
    // Returns the folder the dialog opened in, which was settled before this export ran. Each
    // result below therefore tells what the call before it left remembered, not what its own did.
    const auto exportTo = [this, &track](const QString& file) {
        platform::filedialog::setNextAnswers({file});
        editor::exportPrintout(nullptr, m_printout, "Export Setting File 1", {"race", track});
        return platform::filedialog::lastOptions().folder;
    };
    QCOMPARE(exportTo(QString()), track); // cancelled
    // Still the folder given: the cancelled export before it left nothing behind.
    QCOMPARE(exportTo(path("missing/race.txt")), track);
    // Taken here, or cleanup would count it as a message nobody looked at.
    QCOMPARE(platform::messages::take().size(), 1); // that it could not be saved
    // The failed export was not remembered either. This one succeeds, and the next line sees its
    // folder.
    QCOMPARE(exportTo(path("elsewhere/race.txt")), track);
    QCOMPARE(exportTo(path("elsewhere/again.txt")), path("elsewhere"));
    platform::filedialog::setNextAnswers({QString()});
    platform::messages::setNextAnswers({true});
    // Saving as PDF in place of printing shares the remembered folder with the exports, though
    // `track` is given again.
    editor::printNow(nullptr, m_printout, {"race", track});
    QCOMPARE(platform::filedialog::lastOptions().folder, path("elsewhere"));
    QCOMPARE(platform::messages::take().size(), 1); // no printer: save as PDF?
    const QString settings = shell::settingsPath(QCoreApplication::applicationName());
    // Read from the disk, so the folder has to be written out by now and not merely held in
    // memory.
    QVERIFY(QString::fromUtf8(readBytes(settings)).contains("elsewhere"));
    // A folder that has gone since: the one given.
    QVERIFY(QDir(path("elsewhere")).removeRecursively());
    // The settings still name the removed folder, so it has to be looked for before it is offered.
    QCOMPARE(exportTo(QString()), track);
}

// A full application object, unlike the guiless tests: laying out a PDF needs the fonts of the
// GUI.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
