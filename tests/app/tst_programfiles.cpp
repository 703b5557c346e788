/*
 * Builds demo folders of both games and an ini file for each program, starts a program with
 * setting files on its command line, and checks which window opens and what its track and file
 * boxes show. Each row gets a temporary folder of its own, so a test may add files to it. Most
 * tests hand the start function a finished command line; the last one has it read from raw bytes
 * first. A test that expects a message must take it itself, because cleanup fails on what is left.
 */
#include "app/commandline.h"
#include "app/start.h"
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "platform/filename.h"
#include "platform/gui/messagebox.h"
#include "tests/app/programsupport.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tests/wording.h"
#include "tools/demogame.h"

#include <QComboBox>
#include <QTest>
#include <QTextStream>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

// Setting files named on the command line of each program, opened in its windows.
class TestProgramFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void standaloneOpensTheFilesGiven_data();
    void standaloneOpensTheFilesGiven();
    void padoOpensTheEditorNamed_data();
    void padoOpensTheEditorNamed();
    void padoFindsTheGameOfAFile_data();
    void padoFindsTheGameOfAFile();
    void padoAsksForAFileElsewhere_data();
    void padoAsksForAFileElsewhere();
    void moreFilesThanPanels();
    void namesOfAnyBytes_data();
    void namesOfAnyBytes();

private:
    // Valid only once init() has filled m_dir. The name may hold further folders, such as
    // "program/pado.ini".
    QString folder(const QString& name) const { return m_dir->filePath(name); }
    // A setup of the demo folder of `game` copied to the downloads folder.
    QString download(const char* game, const QString& name)
    {
        const QString path = folder("downloads/" + name);
        writeBytes(path, tools::demoSetting(gameNamed(game), 1));
        return path;
    }
    QString shown(const char* window, const char* box)
    {
        // A missing box gives a text that no row expects, so the comparison fails and shows why
        // instead of crashing.
        QComboBox* b = child<QComboBox>(testsupport::window(window), box);
        return b ? b->currentText() : QStringLiteral("(no box)");
    }
    // Optional so that init() can replace it: emplace() destroys the folder object of the row
    // before and makes a new one.
    std::optional<testsupport::TemporaryDir> m_dir;
};

void TestProgramFiles::init()
{
    platform::messages::startRecording();
    m_dir.emplace();
    QVERIFY_OK(tools::makeDemoGame(nascar::game(), folder("nascar")));
    QVERIFY_OK(tools::makeDemoGame(indycar::game(), folder("icr2")));
    // The start functions are told only the program folder, so the ini files there are what leads
    // them to the demo games. All three name both games.
    const QByteArray ini = "[Paths]\nIndyCarIIPath=" + folder("icr2").toUtf8() +
                           "\nNascarPath=" + folder("nascar").toUtf8() + "\n";
    for (const char* name : {"pado.ini", "braxo.ini", "torvek.ini"})
        QVERIFY(writeBytes(folder("program/") + name, ini));
}

void TestProgramFiles::cleanup()
{
    // Closing comes before the messages are taken, so one raised by a closing window fails the row
    // as well.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    settle();
    QCOMPARE(platform::messages::take().size(), 0);
}

void TestProgramFiles::standaloneOpensTheFilesGiven_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("files");
    for (const char* program : {"braxo", "torvek"}) {
        QTest::addRow("%s FILE1", program) << program << 1;
        QTest::addRow("%s FILE1 FILE2", program) << program << 2;
    }
}

void TestProgramFiles::standaloneOpensTheFilesGiven()
{
    QFETCH(QString, program);
    QFETCH(int, files);
    const bool braxo = program == "braxo";
    const char* game = braxo ? "nascar" : "indycar";
    const char* windowName = braxo ? "frmNascar" : "frmIndyCar";
    const QString outside = download(game, "mine.stg");
    const QString inTrack = folder(braxo ? "nascar" : "icr2") + "/tracks/" +
                            tools::demoTracks(gameNamed(game))[1].folder + "/long-run.stg";
    // The outside file comes first and so belongs to panel 1 in both rows: 1 keeps only mine.stg,
    // 2 adds long-run.stg for panel 2.
    const QStringList given = QStringList{outside, inTrack}.mid(0, files);
    (braxo ? app::startBraxo : app::startTorvek)(folder("program"), {nullptr, given});
    QVERIFY(window(windowName));
    QCOMPARE(shown(windowName, "cboTracks"), "(outside the game's tracks)");
    QCOMPARE(shown(windowName, "cboFiles"), "mine.stg");
    // With one file, panel 2 starts as at every start.
    QCOMPARE(shown(windowName, "cboFiles2"), files == 2 ? "long-run.stg" : "qualify.stg");
}

void TestProgramFiles::padoOpensTheEditorNamed_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<bool>("withFile");
    QTest::newRow("--nascar FILE") << "nascar"
                                   << "frmNascar" << true;
    QTest::newRow("--indycar FILE") << "indycar"
                                    << "frmIndyCar" << true;
    QTest::newRow("--nascar alone") << "nascar"
                                    << "frmNascar" << false;
}

void TestProgramFiles::padoOpensTheEditorNamed()
{
    QFETCH(QString, game);
    QFETCH(QString, windowName);
    QFETCH(bool, withFile);
    // A file of the other game's folder: the option decides.
    const QString file =
        folder(game == "nascar" ? "icr2" : "nascar") + "/tracks/" +
        tools::demoTracks(gameNamed(game == "nascar" ? "indycar" : "nascar"))[0].folder +
        "/race.stg";
    app::startPado(folder("program"),
                   {&gameNamed(game).info, withFile ? QStringList{file} : QStringList{}});
    settle();
    const QByteArray name = windowName.toLatin1();
    QVERIFY(window(name));
    QCOMPARE(windowCount("frmPADO"), 0); // as the game's button does
    // Without a file the editor comes up on qualify.stg, so race.stg can only be there because it
    // was given.
    QCOMPARE(shown(name, "cboFiles"), withFile ? "race.stg" : "qualify.stg");
    // The file does lie in a track folder, but in one of the other game, which the editor opened
    // here does not count among its own.
    if (withFile)
        QCOMPARE(shown(name, "cboTracks"), "(outside the game's tracks)");
}

void TestProgramFiles::padoFindsTheGameOfAFile_data()
{
    QTest::addColumn<QString>("file"); // below the temporary folder
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("track");
    // The folder comes from demoTracks and the expected name from the catalogue, so this row and
    // the next hold only while index 1 is the same track in both.
    QTest::newRow("in a NASCAR Racing track")
        << "nascar/tracks/" + tools::demoTracks(nascar::game())[1].folder + "/long-run.stg"
        << "frmNascar" << QString::fromLatin1(nascar::game().catalogue[1].displayName);
    QTest::newRow("in an IndyCar Racing II track")
        << "icr2/tracks/" + tools::demoTracks(indycar::game())[1].folder + "/baseline.stg"
        << "frmIndyCar" << QString::fromLatin1(indycar::game().catalogue[1].displayName);
    // Below the game folder but in no track: the game is still found without a question, while the
    // track box has no track to show.
    QTest::newRow("elsewhere in the game folder") << "icr2/mine.stg"
                                                  << "frmIndyCar"
                                                  << "(outside the game's tracks)";
}

void TestProgramFiles::padoFindsTheGameOfAFile()
{
    QFETCH(QString, file);
    QFETCH(QString, windowName);
    QFETCH(QString, track);
    // A file the demo game already has is left alone. One that is absent gets an IndyCar setting,
    // which suits the icr2 rows only; a new NASCAR row needs a file that exists.
    if (!QFileInfo::exists(folder(file)))
        QVERIFY(writeBytes(folder(file), tools::demoSetting(indycar::game(), 0)));
    app::startPado(folder("program"), {nullptr, {folder(file)}});
    settle();
    const QByteArray name = windowName.toLatin1();
    QVERIFY(window(name));
    QCOMPARE(windowCount("frmPADO"), 0);
    QCOMPARE(shown(name, "cboTracks"), track);
    QCOMPARE(shown(name, "cboFiles"), QFileInfo(file).fileName());
}

void TestProgramFiles::padoAsksForAFileElsewhere_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("windowName"); // empty: none, the start window stays
    QTest::newRow("NASCAR Racing") << "NASCAR Racing"
                                   << "frmNascar";
    QTest::newRow("IndyCar Racing II") << "IndyCar Racing II"
                                       << "frmIndyCar";
    QTest::newRow("Cancel") << "Cancel"
                            << "";
}

void TestProgramFiles::padoAsksForAFileElsewhere()
{
    QFETCH(QString, answer);
    QFETCH(QString, windowName);
    const QString file = download("nascar", "mail attachment.stg");
    // Set before the start, as nothing in the test can answer once the question is up.
    platform::messages::setNextVerbs({answer});
    app::startPado(folder("program"), {nullptr, {file}});
    settle();
    // Taking the messages also empties the record, which cleanup() requires.
    const auto asked = platform::messages::take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].title, "Which Game?");
    QStringList buttons = asked[0].verbs;
    // Sorted because the order of the buttons is not what is tested. Cancel is not among the verbs
    // recorded, though the last row answers with it.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"IndyCar Racing II", "NASCAR Racing"}));
    // After Cancel the start window stays and neither editor opens.
    if (windowName.isEmpty()) {
        QVERIFY(window("frmPADO"));
        QCOMPARE(windowCount("frmNascar") + windowCount("frmIndyCar"), 0);
        return;
    }
    const QByteArray name = windowName.toLatin1();
    QVERIFY(window(name));
    QCOMPARE(windowCount("frmPADO"), 0);
    QCOMPARE(shown(name, "cboFiles"), "mail attachment.stg");
}

void TestProgramFiles::moreFilesThanPanels()
{
    const QStringList files{download("nascar", "a.stg"), download("nascar", "b.stg"),
                            download("nascar", "c.stg")};
    app::startBraxo(folder("program"), {nullptr, files});
    // Taken without settle() in between, so the message has to be raised before startBraxo()
    // returns.
    const auto shownMessages = platform::messages::take();
    QCOMPARE(shownMessages.size(), 1);
    QCOMPARE(shownMessages[0].title, "Too Many Files");
    // Of three files a.stg and b.stg fill the two panels, and only the third is named as not
    // opened.
    QCOMPARE(shownMessages[0].lines.last(),
             "Not opened: " + QDir::toNativeSeparators(files[2]) + ".");
    QVERIFY_WORDING(shownMessages[0].lines, QDir::toNativeSeparators(files[2]));
    QCOMPARE(shown("frmNascar", "cboFiles"), "a.stg");
    QCOMPARE(shown("frmNascar", "cboFiles2"), "b.stg");
}

void TestProgramFiles::namesOfAnyBytes_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("windowName");
    // Bytes, because a QString made from such a name as UTF-8 would lose the odd byte. A lone E9
    // followed by a dot is not valid UTF-8. A hex escape also swallows any hex digits after it, so
    // the character that follows must not be one; here it is a dot, a t or a slash.
    QTest::addColumn<QByteArray>("file"); // below the temporary folder, as bytes
    const QByteArray track =
        "nascar/tracks/" + tools::demoTracks(nascar::game())[1].folder.toUtf8();
    QTest::newRow("braxo FILE") << "braxo"
                                << "frmNascar" << QByteArray("downloads/odd\xe9.stg");
    QTest::newRow("torvek FILE") << "torvek"
                                 << "frmIndyCar" << QByteArray("downloads/odd\xe9.stg");
    // The track folder tells pado the game, so it has no need to ask and cleanup() finds no
    // message.
    QTest::newRow("pado FILE in a game folder") << "pado"
                                                << "frmNascar" << track + "/odd\xe9.stg";
    QTest::newRow("a folder of such a name") << "braxo"
                                             << "frmNascar" << QByteArray("\xc9t\xe9/odd\xe9.stg");
}

// A name that is not UTF-8, as main() is given it, opens that file.
void TestProgramFiles::namesOfAnyBytes()
{
    QFETCH(QString, program);
    QFETCH(QString, windowName);
    QFETCH(QByteArray, file);
    // Joined as bytes: only the temporary folder's own path goes through Qt's encoding, and the
    // rest stays exactly as the row gives it.
    const QByteArray path = QFile::encodeName(m_dir->path()) + '/' + file;
    QVERIFY(QDir().mkpath(folder("downloads")) && QDir().mkpath(folder("nascar/tracks")));
    const QByteArray parent = path.left(path.lastIndexOf('/'));
    // In the first three rows the parent folder exists by now and EEXIST is accepted. Only the
    // last row makes a new one, and its name has odd bytes too, hence the system call instead of
    // QDir.
    QVERIFY(::mkdir(parent.constData(), 0700) == 0 || errno == EEXIST);
    const QByteArray bytes =
        tools::demoSetting(gameNamed(windowName == "frmNascar" ? "nascar" : "indycar"), 1);
    // Opened with the system call, since QFile takes its name as a QString and would encode it
    // again.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The descriptor is tested first, so nothing is written to a failed one; a short write fails
    // the test too.
    QVERIFY(fd >= 0 && ::write(fd, bytes.constData(), bytes.size()) == bytes.size());
    ::close(fd);
    const QByteArray name = program.toLatin1();
    // Laid out as main() gets it: the program name, one file and a closing null that the count of
    // 2 leaves out.
    const char* argv[] = {name.constData(), path.constData(), nullptr};
    QString outText;
    QTextStream out(&outText);
    app::CommandLine line;
    QCOMPARE(app::readCommandLine(programNamed(program), 2, argv, out, out, line), std::nullopt);
    QCOMPARE(line.files.size(), 1);
    // Compared as bytes, so a name that merely looks the same does not pass: E9 must come back as
    // E9, not as the two bytes of its UTF-8 form.
    QCOMPARE(platform::fileNameBytes(line.files[0]), path);
    // The three start functions have to keep one signature, or this choice no longer compiles.
    const auto start = program == "braxo"    ? app::startBraxo
                       : program == "torvek" ? app::startTorvek
                                             : app::startPado;
    start(folder("program"), line);
    settle();
    // The byte E9 is shown as the letter U+00E9, so the name stays readable in the box. If the
    // expected window did not open, the comparison fails here as well.
    QCOMPARE(shown(qPrintable(windowName), "cboFiles"), QString("odd\u00e9.stg"));
}

QTEST_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
