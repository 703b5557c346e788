/*
 * Runs renameFile(), copyFile() and rewriteFile() on real files and checks the contents, the error
 * text and what became of the file itself. The difference that matters is between writing into a
 * file and replacing it. A copy over an existing target keeps the same file, so its second name
 * shows the new bytes, while a rewrite normally puts a new file under the name and the second name
 * keeps the old bytes. To see this the tests give a file a hard link and compare its identity
 * before and after.
 */
#include "platform/filename.h"
#include "platform/fileops.h"
#include "tests/bytenames.h"
#include "tests/faults/filesupport.h"
#include "tests/testsupport.h"

#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using faultsupport::FileIdentity;
using faultsupport::identityOf;
using platform::fileNameBytes;
using platform::fileNameFromBytes;
using namespace testsupport;

namespace {

constexpr uid_t Nobody = 65534;

// Expected reasons are built from the error code at run time, so the tests do not depend on the
// language of the system's messages.
QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Makes `path` a file of someone else where root runs the test (the user nobody), with mode
// 640 and a second name `other`; of the user's own elsewhere.
bool makeItAPlayersFile(const QString& path, const QString& other)
{
    const QByteArray name = QFile::encodeName(path);
    // Only root may give a file away, so elsewhere the owner is left alone and the step counts as
    // done. The steps stop at the first that fails.
    const bool owned = !runningAsRoot() || ::chown(name.constData(), Nobody, Nobody) == 0;
    return owned && ::chmod(name.constData(), 0640) == 0 &&
           ::link(name.constData(), QFile::encodeName(other).constData()) == 0;
}

} // namespace

// Renaming, copying and rewriting files: names of any bytes, nothing replaced unasked, and a file
// written stays the same file.
class TestFileOps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void renames_data();
    void renames();
    void copies_data();
    void copies();
    void copyRefused_data();
    void copyRefused();
    void rewrites_data();
    void rewrites();
    void rewritesInPlaceWhereNoNewFileCanBeMade();

private:
    QString path(const QByteArray& name) const
    {
        return m_dir->path() + u'/' + fileNameFromBytes(name);
    }
    std::optional<testsupport::TemporaryDir> m_dir;
};

void TestFileOps::renames_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("there"); // a file at `to` before; empty for none
    QTest::addColumn<QString>("reason");   // empty: renamed
    QTest::newRow("a new name") << QByteArray("qualify.stg") << QByteArray("wet.stg")
                                << QByteArray() << QString();
    QTest::newRow("from a name that is not UTF-8")
        << QByteArray("odd\xe9.stg") << QByteArray("even.stg") << QByteArray() << QString();
    QTest::newRow("to a name that is not UTF-8")
        << QByteArray("even.stg") << QByteArray("odd\xe9.stg") << QByteArray() << QString();
    QTest::newRow("another letter case")
        << QByteArray("race.stg") << QByteArray("RACE.STG") << QByteArray() << QString();
    // The target must not be replaced: the rename fails, and both files keep their contents.
    QTest::newRow("over another file") << QByteArray("qualify.stg") << QByteArray("race.stg")
                                       << QByteArray("race") << systemError(EEXIST);
    // An empty `from` stands for a source that is never made.
    QTest::newRow("a file that is gone")
        << QByteArray() << QByteArray("race.stg") << QByteArray() << systemError(ENOENT);
}

void TestFileOps::renames()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, there);
    QFETCH(QString, reason);
    const QString source = path(from.isEmpty() ? QByteArray("gone.stg") : from);
    if (!from.isEmpty())
        QVERIFY(writeByName(source, "setup"));
    if (!there.isEmpty())
        QVERIFY(writeByName(path(to), there));
    const platform::Status renamed = platform::renameFile(source, path(to));
    // The error is empty on success, so this one comparison covers both outcomes.
    QCOMPARE(renamed.error(), reason);
    if (from.isEmpty())
        return;
    // Read as empty when the rename took the file away; after a refusal the source must be whole.
    QCOMPARE(readByName(source), reason.isEmpty() ? QByteArray() : QByteArray("setup"));
    QCOMPARE(readByName(path(to)), reason.isEmpty() ? QByteArray("setup") : there);
}

void TestFileOps::copies_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("target"); // before; empty for none
    QTest::addColumn<QByteArray>("after");
    const QByteArray setup(128, 's');
    const QByteArray old(128, 'o');
    // With no target there is nothing to keep, so the source goes over at its full length of 132
    // bytes, past the 128 given to copyFile().
    QTest::newRow("a new file, whole") << setup + "tail" << QByteArray() << setup + "tail";
    QTest::newRow("over a setup") << setup << old << setup;
    // The first 128 bytes are replaced and the target's own 12 stay, which makes 140.
    QTest::newRow("over a setup with bytes after 128")
        << setup << old + "its own tail" << setup + "its own tail";
    // Here the target ends at 128, so the source's bytes past that point go along as well.
    QTest::newRow("a longer setup over a shorter one") << setup + "tail" << old << setup + "tail";
    // As a setup is read: the bytes it lacks are 0.
    QTest::newRow("a short file over a setup")
        << QByteArray(100, 's') << old << QByteArray(100, 's') + QByteArray(28, '\0');
    // With no old file to fill up, the copy stays 100 bytes long and gets no zeros.
    QTest::newRow("a short file, new")
        << QByteArray(100, 's') << QByteArray() << QByteArray(100, 's');
}

// An existing target is written as a save writes it: the same file, its owner, mode and second
// name kept.
void TestFileOps::copies()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, after);
    const QString from = path("odd\xe9.stg");
    const QString to = path("copy\xe9.stg");
    QVERIFY(writeByName(from, source));
    FileIdentity before;
    if (!target.isEmpty()) {
        // The target is prepared under a plain name, because the helpers go through Qt's encoding,
        // and only then renamed by its raw bytes. A rename keeps the file, so other.stg remains
        // its second name and the identity can be read through it.
        QVERIFY(writeBytes(m_dir->filePath("plain.stg"), target));
        QVERIFY(makeItAPlayersFile(m_dir->filePath("plain.stg"), m_dir->filePath("other.stg")));
        QVERIFY(::rename(QFile::encodeName(m_dir->filePath("plain.stg")).constData(),
                         fileNameBytes(to).constData()) == 0);
        before = identityOf(m_dir->filePath("other.stg"));
        QCOMPARE(before.links, nlink_t(2));
    }
    QVERIFY_OK(platform::copyFile(from, to, 128));
    QCOMPARE(readByName(to), after);
    QCOMPARE(readByName(from), source);
    if (target.isEmpty())
        return;
    // Equal identity means the copy wrote into the file that was there; a replacement would have
    // left other.stg with one link and the old bytes.
    QCOMPARE(identityOf(m_dir->filePath("other.stg")), before);
    QCOMPARE(readBytes(m_dir->filePath("other.stg")), after); // one file by both names
}

void TestFileOps::copyRefused_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no source") << "no source" << systemError(ENOENT);
    QTest::newRow("a folder as target") << "folder target"
                                        << "it is a folder.";
    QTest::newRow("a source too large") << "large source"
                                        << "it holds more than 16 MiB";
}

void TestFileOps::copyRefused()
{
    QFETCH(QString, what);
    QFETCH(QString, reason);
    const QString from = path("race.stg");
    const QString to = path("copy.stg");
    if (what != "no source")
        QVERIFY(writeBytes(from, QByteArray(128, 's')));
    // Extended by resize() to one byte past the limit, so the row sits right at the border without
    // writing the data out.
    if (what == "large source")
        QVERIFY(QFile(from).resize(platform::MaxCopyBytes + 1));
    if (what == "folder target")
        QVERIFY(QDir().mkpath(to));
    const platform::Status copied = platform::copyFile(from, to, 128);
    QVERIFY(!copied.ok());
    QCOMPARE(copied.error(), reason);
    // A refusal leaves the target as it was: the folder is still a folder, and in the other rows
    // no file, not even a partial one, has appeared.
    QCOMPARE(QFileInfo(to).isDir(), what == "folder target");
    QVERIFY(QFileInfo(to).isDir() || !QFileInfo::exists(to));
}

void TestFileOps::rewrites_data()
{
    QTest::addColumn<QString>("how"); // how the path names the file
    QTest::newRow("a plain file") << "plain";
    QTest::newRow("through a symbolic link") << "link";
    QTest::newRow("through a link to a link") << "link to a link";
}

void TestFileOps::rewrites()
{
    QFETCH(QString, how);
    const QString real = m_dir->filePath("real/pado.ini");
    QVERIFY(writeBytes(real, "old bytes, longer than the new\n"));
    const QString other = m_dir->filePath("second.ini");
    QVERIFY(makeItAPlayersFile(real, other));
    const FileIdentity owner = identityOf(real);
    QString path = real;
    // The chain is pado.ini to first.ini to real/pado.ini, so following a single link would not
    // reach the file.
    if (how.contains("link to a link")) {
        QVERIFY(QFile::link(real, m_dir->filePath("first.ini")));
        QVERIFY(QFile::link(m_dir->filePath("first.ini"), m_dir->filePath("pado.ini")));
        path = m_dir->filePath("pado.ini");
    } else if (how == "link") {
        QVERIFY(QFile::link(real, m_dir->filePath("pado.ini")));
        path = m_dir->filePath("pado.ini");
    }
    QVERIFY_OK(platform::rewriteFile(path, "new bytes\n"));
    QCOMPARE(readBytes(path), QByteArray("new bytes\n"));
    // The link itself must survive. Putting the new file in the link's place would leave the real
    // file with its old bytes.
    QCOMPARE(QFileInfo(path).isSymLink(), how != "plain");
    const FileIdentity now = identityOf(real);
    // Compared field by field because the link count has to differ: the old file had two names and
    // the new one has one.
    QCOMPARE(now.owner, owner.owner);
    QCOMPARE(now.group, owner.group);
    QCOMPARE(now.mode, owner.mode);
    // A new file took the name: the second name keeps the old one.
    QCOMPARE(readBytes(other), QByteArray("old bytes, longer than the new\n"));
    QCOMPARE(now.links, nlink_t(1));
    // Lists hidden entries too, so a temporary file left beside the real one would be seen.
    const QStringList left = QDir(m_dir->filePath("real"))
                                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, QStringList{"pado.ini"});
}

// A folder that cannot be written, or a file whose owner a new file could not have: the file is
// written where it is.
void TestFileOps::rewritesInPlaceWhereNoNewFileCanBeMade()
{
    // Root is not held back by permission bits, so the locked folder would not be locked for it.
    RUN_AS_ORDINARY_USER();
    const QString folder = m_dir->filePath("locked");
    const QString ini = folder + "/pado.ini";
    QVERIFY(writeBytes(ini, "old bytes, longer than the new\n"));
    const FileIdentity before = identityOf(ini);
    // Without write permission on the folder no file can be made or renamed in it, yet pado.ini
    // itself can still be written.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // The result is kept and checked only after the permission is back; a failed check before that
    // would leave a folder that cannot be emptied.
    const platform::Status written = platform::rewriteFile(ini, "new bytes\n");
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY_OK(written);
    QCOMPARE(readBytes(ini), QByteArray("new bytes\n"));
    // The whole identity is compared here, unlike in rewrites(), as no new file may have taken the
    // name.
    QCOMPARE(identityOf(ini), before);

    // Read-only, it is refused and left as it was.
    QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner));
    // The folder can be written again, so a new file could take the name, but a file marked
    // read-only must not be got round in that way.
    QCOMPARE(platform::rewriteFile(ini, "newer\n").error(), systemError(EACCES));
    QCOMPARE(readBytes(ini), QByteArray("new bytes\n"));
}

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_fileops.moc"
