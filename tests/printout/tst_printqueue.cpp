/*
 * Sends a comparison to a real print queue and reads it back from the PDF file the queue writes,
 * then checks what happens when a job can't start. initTestCase() looks for the queue once and
 * keeps the reason if it can't be used; init() then skips the tests with that reason. The editor
 * test lists the output folder, clicks the print button and has awaitJob() find the new file.
 * Messages are recorded throughout, and cleanup() fails if a test left one unread.
 */
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "editor/printing.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "shell/navigator.h"
#include "tests/games.h"
#include "tests/printout/printoutfixture.h"
#include "tools/demogame.h"

#include <QDateTime>
#include <QDir>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using editor::EditorWindow;
using setup::Game;
using namespace printoutfixture;
using namespace testsupport;

// Prints for real, on the queue that scripts/print-queue sets up: a CUPS queue that writes each
// job as a PDF file into a known folder.
namespace {

// Usable when skip is empty. Otherwise name and output may be empty and mustn't be relied on.
struct Queue
{
    QString name;
    QString output; // where its PDF files land
    QString skip;   // why there is none to print on
};

// Reads the queue's name and folder from a text file of "key=value" lines. Whatever is missing
// ends up as a reason to skip, so a machine without the queue doesn't fail.
Queue findQueue()
{
    const QString state =
        qEnvironmentVariable("PADO_PRINT_QUEUE_STATE", QDir::tempPath() + "/pado-print-queue");
    QFile info(state + "/info");
    if (!info.open(QIODevice::ReadOnly))
        return {{}, {}, "no print queue set up (scripts/print-queue start, as root, makes one)"};
    Queue q;
    for (const QByteArray& line : info.readAll().split('\n')) {
        // mid(6) drops "queue=" and mid(7) drops "output=". Lines with other keys are ignored.
        if (line.startsWith("queue="))
            q.name = QString::fromUtf8(line.mid(6));
        else if (line.startsWith("output="))
            q.output = QString::fromUtf8(line.mid(7));
    }
    // The test clicks the button without naming a printer, so the default printer has to be the
    // test queue; otherwise pages could come out of a real one.
    const QString printer = QPrinterInfo::defaultPrinter().printerName();
    if (q.name.isEmpty() || printer != q.name)
        q.skip = QStringLiteral("the default printer is \"%1\", not the test queue \"%2\"")
                     .arg(printer, q.name);
    return q;
}

// The PDF files of the output folder and when each was last written.
QMap<QString, QDateTime> pdfFiles(const QString& folder)
{
    QMap<QString, QDateTime> files;
    for (const QFileInfo& f : QDir(folder).entryInfoList({"*.pdf"}, QDir::Files))
        files.insert(f.absoluteFilePath(), f.lastModified());
    return files;
}

// lpstat -o lists the jobs still waiting or printing. A failed or overdue call counts as not
// empty, so awaitJob() asks again instead of going on too early.
bool queueIsEmpty(const QString& queue)
{
    QProcess p;
    p.start("lpstat", {"-o", queue});
    return p.waitForFinished(10000) && p.exitCode() == 0 &&
           p.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

class TestPrintQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void printComparisonFromTheEditor_data() { gameRows(); }
    void printComparisonFromTheEditor();
    void failedJobOffersPdf();

private:
    // Waits for the job handed to the queue, and for the PDF file it writes.
    void awaitJob(const QMap<QString, QDateTime>& before, QString* written);

    Queue m_queue;
    std::optional<QTemporaryDir> m_dir;
};

void TestPrintQueue::initTestCase()
{
    m_queue = findQueue();
    // Asked only if a queue was found, so the first reason isn't overwritten.
    if (m_queue.skip.isEmpty() && !havePdfToText())
        m_queue.skip = "pdftotext (poppler-utils) is not installed";
}

void TestPrintQueue::init()
{
    if (!m_queue.skip.isEmpty())
        QSKIP(qPrintable(m_queue.skip));
    platform::messages::startRecording();
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestPrintQueue::cleanup()
{
    QCOMPARE(platform::messages::take().size(), 0); // every message was looked at
}

// `before` has to be taken before the job is sent, and `written` has to come in empty, because any
// text in it counts as the file found.
void TestPrintQueue::awaitJob(const QMap<QString, QDateTime>& before, QString* written)
{
    const auto done = [&] {
        // Checked first, so that a file isn't picked up while its job is still in the queue.
        if (!queueIsEmpty(m_queue.name))
            return false;
        const auto now = pdfFiles(m_queue.output);
        for (auto it = now.begin(); it != now.end(); ++it) {
            // A file counts if its path is new or it was written later than before, as a job may
            // reuse a file name.
            if (!before.contains(it.key()) || before.value(it.key()) < it.value())
                *written = it.key();
        }
        return !written->isEmpty();
    };
    // Only a bound on a job that never comes, not a measure of speed.
    QTRY_VERIFY_WITH_TIMEOUT(done(), 120000);
}

void TestPrintQueue::printComparisonFromTheEditor()
{
    QFETCH(QString, game);
    const Game& g = gameNamed(game);
    const QString folder = m_dir->filePath("game");
    QVERIFY_OK(tools::makeDemoGame(g, folder));
    FakeNavigator navigator;
    // Both keys lead to the one folder, so the window finds its game whichever row is running.
    navigator.setGameFolder("nascar", folder);
    navigator.setGameFolder("indycar", folder);
    EditorWindow window(g, editor::EditorContext{&navigator, nullptr, {}, {}});
    auto* print = window.findChild<QPushButton*>("cmdPrintCompare");
    QVERIFY(print);
    QVERIFY(print->isEnabled());
    QVERIFY(!window.panel(1).snapshot().file.isEmpty());
    // Taken from the window's own panels, so the test needs no knowledge of which files the demo
    // game opens with.
    const QString expected = setup::printoutText(
        setup::comparisonPrintout(g, window.panel(1).snapshot(), window.panel(2).snapshot()));

    const auto before = pdfFiles(m_queue.output);
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(platform::messages::take().size(), 0); // printed at once, with no message

    QString pdf;
    awaitJob(before, &pdf);
    // A failed wait returns from awaitJob() alone, so this function has to stop by itself.
    if (QTest::currentTestFailed())
        return;
    const QString printed = pdfText(pdf);
    // Removed before the comparison, so that a failing test leaves no file behind either.
    QFile::remove(pdf);
    // Compared word by word, since text extracted from a PDF doesn't keep the blanks between
    // columns.
    QCOMPARE(words(printed), words(expected));
}

void TestPrintQueue::failedJobOffersPdf()
{
    // The print engine spools into the temporary folder; without one the job cannot start.
    const QByteArray tmp = qgetenv("TMPDIR");
    // The folder "missing" is never created, so spooling has nowhere to write.
    qputenv("TMPDIR", m_dir->filePath("missing").toUtf8());
    const auto printout = exampleComparison(gameNamed("nascar"), m_dir->path());
    const QString file = m_dir->filePath("compare.pdf");
    // Answers are queued before the call that asks: yes to saving as PDF, then the file to save
    // to.
    platform::messages::setNextAnswers({true});
    platform::filedialog::setNextAnswers({file});
    editor::printNow(nullptr, printout, {"compare", m_dir->path()});
    // Put back before the first check, as a failing check would return and leave the variable
    // changed. A null value means it was unset, which differs from set but empty.
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);

    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Print");
    QCOMPARE(shown[0].lines,
             QStringList({"The printer could not take the printout, so it was not printed.",
                          "Do you want to save it as a PDF file instead?"}));
    // The file saved instead has to hold the same words as the printout that failed.
    QCOMPARE(words(pdfText(file)), words(setup::printoutText(printout)));
}

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
