/*
 * Puts the editor before setup files it cannot read or write as usual: folders, pipes and devices
 * under setup names, files of odd length, missing permissions, a full or read-only disk, and names
 * that are no UTF-8. The tests share one pattern: lay out a small game folder, open a window on
 * it, make an edit, take a snapshot of the panel and of the folder, cause the fault, and compare
 * both again. A refused load or save must leave the two snapshots equal and show the expected
 * message; a save that goes through may change only the target's 128-byte record. Messages are
 * recorded from init() on and each test takes its own, as cleanup() fails on any left over.
 */
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "editor/printing.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "platform/profile.h"
#include "setup/valuelist.h"
#include "tests/faults/faultsupport.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tests/wording.h"
#include "tools/demogame.h"

#include <QComboBox>
#include <QDirIterator>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using editor::EditorWindow;
using editor::Panel;
using setup::Game;
using namespace faultsupport;
using namespace testsupport;

namespace {

// Everything a panel holds: a fault must leave every part of it as it was.
struct PanelState
{
    QString file;
    // Comes from the panel's file list, whereas `fileBox` is the text the combo box shows. Both
    // are kept so that a fault that moves one without the other is noticed.
    QString listed;
    QStringList fileBoxItems;
    QString fileBox;
    int track = -1;
    setup::SettingRecord record;
    std::vector<std::optional<int>> positions;
    // The current index of each value box, -1 where the box has no entry selected.
    std::vector<int> boxes;
    std::vector<bool> edited;

    // Compares member by member, so a field added to the struct is compared at once; stateOf()
    // must then be taught to fill it.
    friend bool operator==(const PanelState&, const PanelState&) = default;
};

PanelState stateOf(const Panel& panel)
{
    // The values follow the order in which the struct declares its members, so moving a member
    // means moving its value here. The three lists start empty and are filled below by setting
    // number.
    PanelState s{panel.document().currentFile(),
                 panel.files().selectedName(),
                 itemsOf(panel.fileBox()),
                 panel.fileBox()->currentText(),
                 panel.trackBox()->currentIndex(),
                 panel.document().record(),
                 {},
                 {},
                 {}};
    for (int i = 0; i < panel.document().settingCount(); ++i) {
        s.positions.push_back(panel.document().position(i));
        s.boxes.push_back(panel.valueBox(i)->currentIndex());
        s.edited.push_back(panel.document().isEdited(i));
    }
    return s;
}

// QCOMPARE calls this to print two states that differ, and frees the text. Only the file and track
// parts are printed: when the states differ in a value or an edit mark, both lines of the failure
// read the same.
char* toString(const PanelState& s)
{
    return QTest::toString(QStringLiteral("file %1, listed %2, file box %3 of %4, track %5")
                               .arg(s.file, s.listed, s.fileBox)
                               .arg(s.fileBoxItems.size())
                               .arg(s.track));
}

// The entries of a folder, each with its bytes or what else it is: what a failed save must leave.
QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    // The Hidden and System filters bring in dot files, pipes, devices and dangling links. Without
    // them a temporary file left by a save, or a pipe that got replaced, would go unseen.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // The link test must come first, because isDir() and isFile() follow links and would
        // describe the target instead. For a folder only the names directly inside are noted, not
        // their bytes.
        QByteArray what;
        if (info.isSymLink())
            what = "link to " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            what = "folder holding " + QDir(info.filePath()).entryList().join(u' ').toUtf8();
        else if (info.isFile())
            what = readBytes(info.filePath());
        else
            what = "pipe or device"; // never opened: a pipe would wait for a writer
        entries.insert(it.fileName(), what);
    }
    return entries;
}

// The names in a folder as the system stores them, sorted by their bytes.
QList<QByteArray> rawNamesOf(const QByteArray& folder)
{
    // Reads the folder through the system calls, as Qt would first decode the names into QString.
    // A folder that cannot be opened gives an empty list, which then fails the caller's
    // comparison.
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.append(entry->d_name);
        }
        ::closedir(dir);
    }
    // Byte order puts capitals before small letters, so "R\xe9SEAU.STG" comes ahead of "a.stg",
    // unlike in the editor's file box.
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray rawBytesOf(const QByteArray& path)
{
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY);
    // From here the QFile owns the descriptor and closes it when it is destroyed. Failure gives
    // empty bytes, which a caller cannot tell from an empty file except by what it expected.
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    return file.readAll();
}

} // namespace

// Each data row gets its own directory and message record from init(). The helpers below build the
// common folder layout and check the messages that several tests expect.
class TestSetupFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void oddEntriesAreNeverListed_data() { gameRows(); }
    void oddEntriesAreNeverListed();
    void listedFileReplacedBeforeLoading_data();
    void listedFileReplacedBeforeLoading();
    void shortAndLongFiles_data();
    void shortAndLongFiles();
    void saveOntoWhatIsNoFile_data();
    void saveOntoWhatIsNoFile();
    void saveWithoutPermission_data();
    void saveWithoutPermission();
    void saveKeepsTheFileItself_data();
    void saveKeepsTheFileItself();
    void namesOfAnyBytes_data() { gameRows(); }
    void namesOfAnyBytes();
    void saveOntoFailingDisk_data();
    void saveOntoFailingDisk();
    void exportAndIniOntoFullDisk();

private:
    // A game folder in `root` whose first catalogue track holds "a.stg" and "b.stg".
    [[nodiscard]] static bool layOut(const Game& game, const QString& root);
    // The folder "game" laid out so; its first track's folder, empty when that failed.
    [[nodiscard]] QString layOutTrack(const Game& game) const
    {
        return layOut(game, gameRoot()) ? trackOf(game, gameRoot(), 0) : QString();
    }
    [[nodiscard]] QString gameRoot() const { return m_dir->filePath("game"); }
    static QString trackOf(const Game& game, const QString& root, int position)
    {
        return root + "/tracks/" + QLatin1String(game.catalogue[position].folder);
    }
    // The one message shown since the last look.
    static void expectMessage(const QString& title, const QStringList& lines);
    // The one message of a failed save: its reason comes from the system. `askedFirst`: after
    // the question about a file shown that changed on disk.
    static void expectSaveRefused(const QString& target, const QString& reason,
                                  bool askedFirst = false);

    std::optional<testsupport::TemporaryDir> m_dir;
    // Declared after the directory and therefore destroyed before it.
    WindowOpener m_windows;
};

void TestSetupFiles::init()
{
    platform::messages::startRecording();
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestSetupFiles::cleanup()
{
    QCOMPARE(platform::messages::take().size(), 0); // every message was looked at
}

// "a.stg" gets demo setting 0 and "b.stg" setting 1. As "a.stg" sorts first, both panels show it
// when a window opens, and "b.stg" is index 1 in the file box.
bool TestSetupFiles::layOut(const Game& game, const QString& root)
{
    const QString track = trackOf(game, root, 0);
    return writeBytes(track + "/a.stg", tools::demoSetting(game, 0)) &&
           writeBytes(track + "/b.stg", tools::demoSetting(game, 1));
}

// Taking the messages also empties the record, so cleanup() finds nothing left. A failed QCOMPARE
// returns from this helper only: the calling test is marked as failed but runs on.
void TestSetupFiles::expectMessage(const QString& title, const QStringList& lines)
{
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, title);
    QCOMPARE(shown[0].lines, lines);
}

void TestSetupFiles::expectSaveRefused(const QString& target, const QString& reason,
                                       bool askedFirst)
{
    auto shown = platform::messages::take();
    // The question is taken off the front, so the count below is 1 with or without it. If nothing
    // was shown at all, this step is passed over and the count check reports it.
    if (askedFirst && !shown.isEmpty())
        QCOMPARE(shown.takeFirst().title, "Setting File Changed");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Cannot Save Setting File");
    QCOMPARE(shown[0].lines.size(), 2);
    QCOMPARE(shown[0].lines[0],
             platform::sentence(QStringLiteral("\"%1\" could not be written: %2")
                                    .arg(QDir::toNativeSeparators(target), reason)));
    QCOMPARE(shown[0].lines[1], "Nothing was saved; Save As can write the setup to another file.");
    QVERIFY_WORDING(shown[0].lines, QDir::toNativeSeparators(target));
}

// Of the entries laid out here only a regular file and a link to one may be listed; each of the
// others has a setup file's ending and must be left out for what it is.
void TestSetupFiles::oddEntriesAreNeverListed()
{
    QFETCH(QString, game);
    const Game& g = gameNamed(game);
    const QString root = m_dir->filePath("game");
    const QString odd = trackOf(g, root, 0);
    QVERIFY(writeBytes(odd + "/real.stg", tools::demoSetting(g, 0)));
    QVERIFY(writeBytes(odd + "/folder.stg/inner.stg", tools::demoSetting(g, 1)));
    QVERIFY(writeBytes(odd + "/.hidden.stg", tools::demoSetting(g, 1)));
    QVERIFY(QFile::link(odd + "/real.stg", odd + "/link.stg"));
    // "gone.stg" is never made, so this link leads nowhere.
    QVERIFY(QFile::link(odd + "/gone.stg", odd + "/dangling.stg"));
    QVERIFY(QFile::link("/dev/zero", odd + "/zero.stg"));
    if (!makePipe(odd + "/pipe.stg"))
        QSKIP("no named pipes on this system");
    // A track whose folder holds nothing a game reads is not offered.
    const QString nothing = trackOf(g, root, 1);
    // The second catalogue track holds only entries that must be refused. The track box below must
    // therefore offer one track, not two.
    QVERIFY(writeBytes(nothing + "/folder.stg/inner.stg", tools::demoSetting(g, 1)));
    QVERIFY(writeBytes(nothing + "/.hidden.stg", tools::demoSetting(g, 1)));
    QVERIFY(QFile::link("/dev/zero", nothing + "/zero.stg"));
    QVERIFY(makePipe(nothing + "/pipe.stg"));

    auto w = m_windows.open(g, root);
    for (int p = 1; p <= 2; ++p) {
        const Panel& panel = w->panel(p);
        QCOMPARE(itemsOf(panel.trackBox()), QStringList{QLatin1String(g.catalogue[0].displayName)});
        QCOMPARE(itemsOf(panel.fileBox()), (QStringList{"link.stg", "real.stg"}));
        // "link.stg" sorts before "real.stg" and is loaded first. The document keeps the link's
        // own path rather than that of the file behind it.
        QCOMPARE(panel.document().currentFile(), odd + "/link.stg");
        QCOMPARE(panel.document().record(), recordOf(tools::demoSetting(g, 0)));
    }
}

void TestSetupFiles::listedFileReplacedBeforeLoading_data()
{
    QTest::addColumn<QString>("game");
    // What takes the place of "b.stg" after the window has listed it and before a panel loads it.
    QTest::addColumn<QString>("by");
    QTest::addColumn<QString>("reason");
    for (const char* key : gameKeys()) {
        QTest::addRow("%s folder", key) << key << "folder"
                                        << "it is a folder, not a setting file.";
        QTest::addRow("%s pipe", key) << key << "pipe"
                                      << "it is not a regular file.";
        QTest::addRow("%s device", key) << key << "device"
                                        << "it is not a regular file.";
    }
}

// The file box still offers "b.stg", but the name now belongs to something that cannot be read as
// a setup. Both panels try it in turn, and neither may lose what it shows.
void TestSetupFiles::listedFileReplacedBeforeLoading()
{
    QFETCH(QString, game);
    QFETCH(QString, by);
    QFETCH(QString, reason);
    const Game& g = gameNamed(game);
    const QString root = m_dir->filePath("game");
    QVERIFY(layOut(g, root));
    auto w = m_windows.open(g, root);
    w->panel(1).choose(0, 0); // an edit not yet saved
    w->panel(2).choose(1, 0);
    // Taken before the file is replaced, so the comparison also covers the list of names and the
    // edits made just above.
    const PanelState before[2] = {stateOf(w->panel(1)), stateOf(w->panel(2))};

    const QString track = trackOf(g, root, 0);
    const QString b = track + "/b.stg";
    // The name has to be free before a folder, pipe or link can take it.
    QVERIFY(QFile::remove(b));
    if (by == "folder")
        QVERIFY(writeBytes(b + "/inner.stg", tools::demoSetting(g, 1)));
    else if (by == "pipe" && !makePipe(b))
        QSKIP("no named pipes on this system");
    else if (by == "device")
        QVERIFY(QFile::link("/dev/zero", b));
    const auto contents = contentsOf(track);

    for (int p = 1; p <= 2; ++p) {
        Panel& panel = w->panel(p);
        panel.fileBox()->setCurrentIndex(1);
        // An edit may go, once the file is read.
        const bool edited = panel.document().editedCount() > 0;
        // The answer agrees to drop the edits, yet the load fails after it. The state compared at
        // the end of the round includes the edit marks, so the edits must survive a Discard that
        // led to no new file.
        platform::messages::setNextChoices({platform::Answer::Discard});
        panel.selectFile(1);
        auto shown = platform::messages::take();
        // The question comes first and only for a panel with edits. Once it is removed, one
        // message about the unreadable file must remain.
        if (edited)
            QCOMPARE(shown.takeFirst().title, "Unsaved Changes");
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, "Cannot Read Setting File");
        QCOMPARE(shown[0].lines,
                 (QStringList{platform::sentence(QStringLiteral("\"%1\" could not be read: %2")
                                                     .arg(QDir::toNativeSeparators(b), reason)),
                              QStringLiteral("Panel %1 still shows \"a.stg\"; pick another file, "
                                             "or this one again once it can be read.")
                                  .arg(p)}));
        QVERIFY_WORDING(shown[0].lines, QDir::toNativeSeparators(b));
        QCOMPARE(stateOf(panel), before[p - 1]);
    }
    // Checks panel 1 a second time, now that panel 2 has made its own failed attempt.
    QCOMPARE(stateOf(w->panel(1)), before[0]);
    QCOMPARE(contentsOf(track), contents);
}

void TestSetupFiles::shortAndLongFiles_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("size");
    for (const char* key : gameKeys()) {
        // An empty file, one byte too few and one byte too many; the record itself is 128 bytes.
        for (int size : {0, 127, 129})
            QTest::addRow("%s %d bytes", key, size) << key << size;
    }
}

void TestSetupFiles::shortAndLongFiles()
{
    QFETCH(QString, game);
    QFETCH(int, size);
    const Game& g = gameNamed(game);
    const QString root = m_dir->filePath("game");
    QVERIFY(layOut(g, root));
    const QByteArray full = tools::demoSetting(g, 1);
    // Size 127 gives the first 127 bytes of the setup, size 129 the whole setup and one more byte,
    // and size 0 nothing.
    const QByteArray content =
        size <= 128 ? full.left(size) : full + QByteArray(size - 128, '\xA5');
    const QString b = trackOf(g, root, 0) + "/b.stg";
    QVERIFY(writeBytes(b, content));
    auto w = m_windows.open(g, root);
    // Panel 2 stays on "a.stg", so neither the load nor the save in panel 1 may change its state.
    const PanelState other = stateOf(w->panel(2));

    Panel& panel = w->panel(1);
    panel.fileBox()->setCurrentIndex(1);
    panel.selectFile(1);
    // Only a short file is announced. For 129 bytes no message is expected, and cleanup() would
    // fail on one.
    if (size < 128) {
        expectMessage(
            "Short Setting File",
            {QStringLiteral("\"b.stg\" holds %1 bytes; a setting file holds 128.").arg(size),
             "The missing values were read as 0. A save writes all 128 bytes."});
    }
    QCOMPARE(panel.document().currentFile(), b);
    QCOMPARE(panel.fileBox()->currentText(), "b.stg");
    QCOMPARE(panel.document().record(), recordOf(content));
    // No box shows a value of the file shown before.
    for (int i = 0; i < panel.document().settingCount(); ++i) {
        const std::int32_t value = panel.document().record()[g.settings[i].field];
        const QComboBox* box = panel.valueBox(i);
        // A value found in the setting's list must be the selected entry's value. One that is not,
        // such as a 0 read for a missing byte where the list has no 0, leaves the box unselected
        // with the placeholder "0 ?".
        if (box->currentIndex() >= 0)
            QCOMPARE(setup::ValueList(g.settings[i].list).value(box->currentIndex()), value);
        else
            QCOMPARE(box->placeholderText(), QString::number(value) + " ?");
    }

    // A save writes all 128 bytes and keeps whatever follows them.
    const int gear = indexOf(g, "GR1");
    panel.choose(gear, 0);
    w->findChild<QPushButton*>("cmdSave")->click();
    // For the short files the part after byte 128 is empty and the result is a full record. For
    // 129 bytes the extra byte must still follow it.
    QCOMPARE(readBytes(b), withEntry(g, content.left(128), gear, 0) + content.mid(128));
    QVERIFY(!panel.document().isEdited(gear));
    QCOMPARE(stateOf(w->panel(2)), other);
}

void TestSetupFiles::saveOntoWhatIsNoFile_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("target"); // in the track folder unless absolute
    QTest::addColumn<QString>("reason");
    const QString device = "it is not a regular file.";
    for (const char* key : gameKeys()) {
        QTest::addRow("%s /dev/full", key) << key << "/dev/full" << device;
        QTest::addRow("%s link to /dev/full", key) << key << "full.stg" << device;
        QTest::addRow("%s pipe", key) << key << "pipe.stg" << device;
        QTest::addRow("%s folder", key) << key << "folder.stg"
                                        << "it is a folder.";
        // Save, not Save As: the file shown has become a folder since it was loaded.
        QTest::addRow("%s shown file now a folder", key) << key << "a.stg"
                                                         << "it is a folder.";
    }
}

// The rows reach the same refusal by two ways: Save As onto a target that is no regular file, and
// Save onto the shown file after a folder took its place.
void TestSetupFiles::saveOntoWhatIsNoFile()
{
    QFETCH(QString, game);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    const Game& g = gameNamed(game);
    const QString root = m_dir->filePath("game");
    QVERIFY(layOut(g, root));
    const QString track = trackOf(g, root, 0);
    if (!makePipe(track + "/pipe.stg"))
        QSKIP("no named pipes on this system");
    QVERIFY(QFile::link("/dev/full", track + "/full.stg"));
    QVERIFY(QDir().mkpath(track + "/folder.stg"));
    auto w = m_windows.open(g, root);
    Panel& panel = w->panel(1);
    panel.choose(indexOf(g, "GR1"), 0);
    const bool saveAs = target != "a.stg";
    // The swap happens after the window has loaded "a.stg", since a folder of that name would not
    // have been listed.
    if (!saveAs) {
        QVERIFY(QFile::remove(track + "/a.stg"));
        QVERIFY(writeBytes(track + "/a.stg/inner.stg", tools::demoSetting(g, 0)));
    }
    // Taken with the edit in place, so the check at the end also proves that the refused save left
    // the edit marked as unsaved.
    const PanelState before = stateOf(panel);
    const auto contents = contentsOf(track);

    const QString path = QDir::isAbsolutePath(target) ? target : track + "/" + target;
    if (saveAs) {
        platform::filedialog::setNextAnswers({path});
        w->findChild<QPushButton*>("cmdSaveAs")->click();
    } else {
        // The shown file has changed on disk, so Save asks first. Answering Overwrite must still
        // end in a refusal, with the folder and its inner file intact.
        platform::messages::setNextChoices({platform::Answer::Overwrite});
        w->findChild<QPushButton*>("cmdSave")->click();
    }
    expectSaveRefused(path, reason, !saveAs);
    QCOMPARE(stateOf(panel), before);
    QCOMPARE(contentsOf(track), contents);
}

void TestSetupFiles::saveWithoutPermission_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("lockFiles");  // a.stg and b.stg read-only
    QTest::addColumn<bool>("lockFolder"); // the track folder read-only
    QTest::addColumn<int>("size");        // of a.stg
    // The limit of 110 lies between the old length of 100 and the 128 bytes to be written, so the
    // write can start but not finish.
    QTest::addColumn<int>("sizeLimit");   // on the files the program writes; 0 for none
    QTest::addColumn<QString>("saveAs");  // the name saved as; empty for Save
    QTest::addColumn<QString>("reason");  // empty: the save goes through
    const QString denied = systemError(EACCES);
    const QString tooLarge = systemError(EFBIG);
    for (const char* key : gameKeys()) {
        QTest::addRow("%s read-only file, save", key)
            << key << true << false << 128 << 0 << "" << denied;
        QTest::addRow("%s read-only file, save as over another", key)
            << key << true << false << 128 << 0 << "b.stg" << denied;
        // The file is written in place: its folder need not be writable.
        QTest::addRow("%s read-only folder, save", key) << key << false << true << 128 << 0 << ""
                                                        << "";
        QTest::addRow("%s read-only folder, save as over another", key)
            << key << false << true << 128 << 0 << "b.stg"
            << "";
        QTest::addRow("%s read-only folder, save as a new file", key)
            << key << false << true << 128 << 0 << "new.stg" << denied;
        // A short file grows to 128 bytes; when only part of that can be written, the file
        // gets back its old bytes and length.
        QTest::addRow("%s short file, no room to grow", key)
            << key << false << false << 100 << 110 << "" << tooLarge;
        QTest::addRow("%s short file in a read-only folder, no room to grow", key)
            << key << false << true << 100 << 110 << "" << tooLarge;
    }
}

// Runs one save under the row's restrictions. With a reason given, the panel, the folder and the
// target must be as before; without one, only the target's record may differ.
void TestSetupFiles::saveWithoutPermission()
{
    // Root passes the permission checks, so the read-only rows would not be refused under that
    // user.
    RUN_AS_ORDINARY_USER();
    QFETCH(QString, game);
    QFETCH(bool, lockFiles);
    QFETCH(bool, lockFolder);
    QFETCH(int, size);
    QFETCH(int, sizeLimit);
    QFETCH(QString, saveAs);
    QFETCH(QString, reason);
    const Game& g = gameNamed(game);
    const QString track = layOutTrack(g);
    // Replaces the full "a.stg" from the layout by its first `size` bytes, which changes nothing
    // for 128.
    QVERIFY(writeBytes(track + "/a.stg", tools::demoSetting(g, 0).left(size)));
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const char* name : {"/a.stg", "/b.stg"})
        QVERIFY(!lockFiles || QFile::setPermissions(track + name, readOnly));
    // Locked only after the files are in place, and kept so to the end of the test. An empty path
    // stands for no folder to lock.
    const Locked folder(lockFolder ? track : QString());
    auto w = m_windows.open(g, gameRoot());
    // Both panels load "a.stg" on opening and each reports its length. The two messages are taken
    // here so that the later checks see only those of the save.
    if (size < 128) // both panels show the short file
        QCOMPARE(platform::messages::take().size(), 2);
    Panel& panel = w->panel(1);
    const int gear = indexOf(g, "GR1");
    panel.choose(gear, 0);
    const PanelState before = stateOf(panel);
    auto contents = contentsOf(track);
    const QString target = track + "/" + (saveAs.isEmpty() ? "a.stg" : saveAs);
    const FileIdentity identity = identityOf(target);

    {
        // The limit lasts for this block alone, so the files are read back and compared without
        // it.
        const FileSizeLimit limit(sizeLimit);
        platform::filedialog::setNextAnswers({target});
        w->findChild<QPushButton*>(saveAs.isEmpty() ? "cmdSave" : "cmdSaveAs")->click();
    }
    if (!reason.isEmpty()) {
        expectSaveRefused(target, reason);
        QCOMPARE(stateOf(panel), before);
        QCOMPARE(contentsOf(track), contents);
        QCOMPARE(identityOf(target), identity);
        return;
    }
    QCOMPARE(platform::messages::take().size(), 0);
    // What the panel showed, over the bytes the target had after 127.
    const QString name = QFileInfo(target).fileName();
    // For Save As this puts the setup from "a.stg" over the record of "b.stg", keeps the tail of
    // "b.stg", and expects "a.stg" itself unchanged.
    contents[name] = withEntry(g, contents["a.stg"], gear, 0) + contents[name].mid(128);
    QCOMPARE(contentsOf(track), contents);
    QCOMPARE(identityOf(target), identity);
}

void TestSetupFiles::saveKeepsTheFileItself_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("saveAs"); // empty for Save
    for (const char* key : gameKeys()) {
        QTest::addRow("%s save", key) << key << "";
        QTest::addRow("%s save as over another", key) << key << "b.stg";
    }
}

// A save writes the file, not a copy in its place: its other name, its owner and its mode stay.
void TestSetupFiles::saveKeepsTheFileItself()
{
    QFETCH(QString, game);
    QFETCH(QString, saveAs);
    const Game& g = gameNamed(game);
    const QString track = layOutTrack(g);
    const QString target = track + "/" + (saveAs.isEmpty() ? "a.stg" : saveAs);
    // Lies outside the track folder, so the editor does not list it, but in the same temporary
    // directory, as a hard link cannot cross file systems.
    const QString otherName = m_dir->filePath("other name");
    QCOMPARE(
        ::link(QFile::encodeName(target).constData(), QFile::encodeName(otherName).constData()), 0);
    // Owner read and write, group read: a file created anew would be likely to get other
    // permissions, and the identity check would show it.
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup));
    // Root saves a player's file.
    if (runningAsRoot())
        QCOMPARE(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
    // Taken after the link, the mode and the owner are set, as these are what the save has to
    // keep.
    const FileIdentity identity = identityOf(target);
    // Read from "a.stg" even when the target is "b.stg", because the panel shows "a.stg" and that
    // is the setup Save As writes.
    const QByteArray shown = readBytes(track + "/a.stg");
    auto w = m_windows.open(g, gameRoot());
    const int gear = indexOf(g, "GR1");
    w->panel(1).choose(gear, 0);

    platform::filedialog::setNextAnswers({target});
    w->findChild<QPushButton*>(saveAs.isEmpty() ? "cmdSave" : "cmdSaveAs")->click();
    QCOMPARE(platform::messages::take().size(), 0);
    QCOMPARE(identityOf(target), identity);
    QCOMPARE(readBytes(target), withEntry(g, shown, gear, 0));
    // The second name shows the new bytes only if the save wrote into the same file. Had a new
    // file been moved into place, this name would still lead to the old bytes.
    QCOMPARE(readBytes(otherName), readBytes(target));
}

// Names made under DOS hold their code page's bytes, which are no UTF-8.
void TestSetupFiles::namesOfAnyBytes()
{
    QFETCH(QString, game);
    const Game& g = gameNamed(game);
    const QByteArray track = QFile::encodeName(layOutTrack(g));
    // The byte E9 is é in Latin-1; followed by "S" it is not valid UTF-8.
    const QByteArray latin1 = "R\xe9SEAU.STG";
    const QByteArray content = tools::demoSetting(g, 1) + "tail";
    {
        QFile file;
        // Created by a system call with the raw bytes, since a QString path would be encoded on
        // its way to the disk and give a different name.
        const int fd = ::open((track + '/' + latin1).constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(file.write(content), content.size());
    }
    auto w = m_windows.open(g, gameRoot());
    Panel& panel = w->panel(1);
    // The box shows the byte as é, and the name sorts after "b.stg" because case is ignored.
    QCOMPARE(itemsOf(panel.fileBox()), (QStringList{"a.stg", "b.stg", "R\u00e9SEAU.STG"}));
    panel.fileBox()->setCurrentIndex(2);
    panel.selectFile(2);
    QCOMPARE(platform::messages::take().size(), 0);
    QCOMPARE(panel.document().record(), recordOf(content));

    const int gear = indexOf(g, "GR1");
    panel.choose(gear, 0);
    w->findChild<QPushButton*>("cmdSave")->click();
    QCOMPARE(platform::messages::take().size(), 0);
    // Still three names, with the odd one byte for byte as it was. A save that went by the shown
    // text would have added a file with é written as UTF-8.
    QCOMPARE(rawNamesOf(track), (QList<QByteArray>{"R\xe9SEAU.STG", "a.stg", "b.stg"}));
    QCOMPARE(rawBytesOf(track + '/' + latin1), withEntry(g, content.left(128), gear, 0) + "tail");
}

void TestSetupFiles::saveOntoFailingDisk_data()
{
    QTest::addColumn<QString>("game");
    // A full disk and a read-only one fail differently: the first refuses only the new file, the
    // second refuses both kinds of save.
    QTest::addColumn<bool>("full"); // else read-only
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("reason"); // empty: the save goes through
    for (const char* key : gameKeys()) {
        // An existing file is written in place and needs no room of its own.
        QTest::addRow("%s full, save", key) << key << true << false << QString();
        QTest::addRow("%s full, save as", key) << key << true << true << systemError(ENOSPC);
        QTest::addRow("%s read-only, save", key) << key << false << false << systemError(EROFS);
        QTest::addRow("%s read-only, save as", key) << key << false << true << systemError(EROFS);
    }
}

// Saves onto a small mounted file system that is full or read-only. The refused save onto the full
// disk is tried again once there is room, to show that the panel kept all it needs.
void TestSetupFiles::saveOntoFailingDisk()
{
    QFETCH(QString, game);
    QFETCH(bool, full);
    QFETCH(bool, saveAs);
    QFETCH(QString, reason);
    if (!runningAsRoot())
        QSKIP("a small file system to fill is mounted only when running as root");
    const Game& g = gameNamed(game);
    const QString root = m_dir->filePath("disk");
    QVERIFY(QDir().mkpath(root));
    SmallDisk disk(root);
    if (!disk.mounted())
        QSKIP(qPrintable("a small file system could not be mounted: " + disk.error()));
    QVERIFY(layOut(g, root));
    const QString track = trackOf(g, root, 0);
    const QString target = track + (saveAs ? "/new.stg" : "/a.stg");
    {
        auto w = m_windows.open(g, root);
        Panel& panel = w->panel(1);
        const int gear = indexOf(g, "GR1");
        panel.choose(gear, 0);
        const PanelState before = stateOf(panel);
        // The disk fails only now, after the window has loaded its files and the edit is made, so
        // the save is the first step to meet the fault.
        if (full)
            QVERIFY(disk.fill());
        else
            QVERIFY(disk.makeReadOnly());
        // Taken after the disk was changed and just before the save; expectSaved() later puts the
        // saved file into this map.
        auto contents = contentsOf(track);

        // Queues the answer anew on each call, as the save may run twice.
        auto save = [&] {
            platform::filedialog::setNextAnswers({target});
            w->findChild<QPushButton*>(saveAs ? "cmdSaveAs" : "cmdSave")->click();
        };
        auto expectSaved = [&] {
            QCOMPARE(platform::messages::take().size(), 0);
            QCOMPARE(panel.document().currentFile(), target);
            QCOMPARE(panel.document().record(), recordOf(readBytes(target)));
            // Comparing the panel with the disk alone would also pass if both had fallen back to
            // the old setup. This check makes sure that the chosen gear is what was saved.
            QCOMPARE(panel.document().record()[g.settings[gear].field],
                     setup::ValueList(g.settings[gear].list).value(0));
            // The target's bytes were checked through the record above, so they are taken as they
            // are. The comparison then shows that no other entry changed or appeared.
            contents[QFileInfo(target).fileName()] = readBytes(target);
            QCOMPARE(contentsOf(track), contents);
        };
        save();
        if (reason.isEmpty()) {
            expectSaved();
            return;
        }
        expectSaveRefused(target, reason);
        QCOMPARE(stateOf(panel), before);
        QCOMPARE(contentsOf(track), contents);

        // The edit and the shown file have outlived the refusal, so nothing is chosen again before
        // the second try. A read-only row ends here.
        if (full) {
            // With room again the same save goes through.
            QVERIFY(disk.makeRoom());
            save();
            expectSaved();
        }
    } // the window goes before the disk
}

// The printout export and the INI writer replace their files the same way as a save.
void TestSetupFiles::exportAndIniOntoFullDisk()
{
    if (!runningAsRoot())
        QSKIP("a small file system to fill is mounted only when running as root");
    const QString root = m_dir->filePath("disk");
    QVERIFY(QDir().mkpath(root));
    SmallDisk disk(root);
    if (!disk.mounted())
        QSKIP(qPrintable("a small file system could not be mounted: " + disk.error()));
    const QString text = root + "/printout.txt";
    const QString ini = root + "/pado.ini";
    QVERIFY(writeBytes(text, "the last printout\n"));
    QVERIFY(writeBytes(ini, "[Paths]\nNascarPath=/games/nascar\n"));
    QVERIFY(disk.fill());

    const setup::Game& g = gameNamed("nascar");
    // One empty text per setting is enough, since the test looks at the failed write and not at
    // the printout.
    setup::PanelSnapshot snapshot{"Track", "a.stg", QStringList(int(g.settings.size()))};
    platform::filedialog::setNextAnswers({text});
    editor::exportPrintout(nullptr, setup::singlePrintout(g, 1, snapshot), "Export", {"a", root});
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].lines.first(),
             QStringLiteral("The printout could not be saved as \"%1\": %2.")
                 .arg(QDir::toNativeSeparators(text), systemError(ENOSPC)));
    QVERIFY_WORDING(shown[0].lines, QDir::toNativeSeparators(text));
    QCOMPARE(readBytes(text), QByteArray("the last printout\n"));

    // This writer shows no message but returns its error, so the reason is read from the result.
    // The new key would make the file longer, for which the disk has no room.
    const auto written = platform::writeProfileString(ini, "Paths", "IndyCarIIPath", "/games/icr2");
    QVERIFY(!written.ok());
    QCOMPARE(written.error(), systemError(ENOSPC));
    // The other game's path must still be there: emptying the file before writing it again would
    // have lost it.
    QCOMPARE(readBytes(ini), QByteArray("[Paths]\nNascarPath=/games/nascar\n"));
}

QTEST_MAIN(TestSetupFiles)
#include "tst_setupfiles.moc"
