/*
 * Reads setting files and text input, prints setups and writes changed settings for the verbs. A
 * SetupFile ties a document to its path and track, and gives the views from which the JSON and the
 * printouts are made. The verbs that change settings load one, build a reading from their input
 * and hand both to writeReading, which sets the document, saves and then prints. Reasons for
 * failure go to `err`, so `out` holds results alone.
 */
#include "stg/setupfile.h"

#include "platform/descriptor.h"
#include "platform/filename.h"
#include "platform/filepath.h"
#include "setup/setuptextreader.h"
#include "setup/setupwrite.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTextStream>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace stg {
namespace {

// The display name of the track whose folder holds `path`, if it lies in one.
QString trackOf(const setup::Game& game, const QString& path)
{
    // Only the folder directly around the file counts, and case is ignored; a file deeper below a
    // track's folder gets no track.
    const QString folder = QFileInfo(path).absoluteDir().dirName();
    for (const auto& track : game.catalogue) {
        if (folder.compare(QLatin1String(track.folder), Qt::CaseInsensitive) == 0)
            return QLatin1String(track.displayName);
    }
    return {};
}

// All of `fd` into `bytes`, up to MaxInputBytes: a device or a pipe without end is refused once
// past them, not read until the memory is full.
platform::Status readBounded(int fd, QByteArray& bytes)
{
    // A folder can be opened for reading and fails only at the read; asking first gives a plainer
    // reason.
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        return platform::Status::failure(QStringLiteral("it is a folder."));
    // One byte more than the limit, to tell a full input from one too large: 1048576 bytes pass,
    // and 1048577 fill the buffer and are refused without reading on.
    bytes.resize(MaxInputBytes + 1);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        // A signal came before any byte was read; nothing is lost and the read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return platform::Status::systemFailure(errno);
        if (n == 0)
            break;
        // A pipe or terminal may give fewer bytes than asked for, so only a read of 0 counts as
        // the end.
        got += n;
    }
    bytes.resize(got);
    if (got > MaxInputBytes)
        return platform::Status::failure(
            QStringLiteral("it is larger than %1 MiB, far more than a setup as text")
                .arg(MaxInputBytes / (1024 * 1024)));
    return platform::Status::success();
}

} // namespace

// `track` is made from the member `path`, as `file` has been moved from by then. This needs `path`
// declared before `track` in the struct, since members are initialised in that order.
SetupFile::SetupFile(const setup::Game& game, QString file)
    : document(game), path(std::move(file)), track(trackOf(game, path))
{}

setup::ShownSetup SetupFile::shown() const
{
    // Holds a pointer to the document, not a copy: the SetupFile must outlive what is returned.
    return {&document, platform::shownPath(path), track};
}

setup::PanelSnapshot SetupFile::snapshot() const
{
    return {track, platform::shownFileName(QFileInfo(path).fileName()), document.shownValues()};
}

std::unique_ptr<SetupFile> loadSetupFile(const setup::Game& game, const QString& path,
                                         QTextStream& err)
{
    auto setup = std::make_unique<SetupFile>(game, path);
    const setup::LoadResult loaded = setup->document.initDisplay(path);
    if (!loaded.ok()) {
        err << "pado-stg: " << platform::shownPath(path) << ": " << loaded.error() << '\n';
        return nullptr;
    }
    // A short file is still a setup: it is loaded with a warning, and the verb goes on.
    if (loaded.isShort())
        err << "pado-stg: " << platform::shownPath(path) << " holds " << loaded.size
            << " bytes; the missing values were read as 0\n";
    return setup;
}

std::optional<QByteArray> readInput(const QString& path, QTextStream& err)
{
    const bool standardInput = path == QLatin1String("-");
    // Standard input is kept out of `opened`, which holds -1 then, and is read through
    // STDIN_FILENO below.
    const platform::Descriptor opened(
        standardInput ? -1
                      : ::open(platform::fileNameBytes(path).constData(), O_RDONLY | O_CLOEXEC));
    QByteArray bytes;
    // The reason is the errno that open left, so nothing that sets errno may come between the two.
    const platform::Status read =
        !standardInput && !opened.isOpen()
            ? platform::Status::systemFailure(errno)
            : readBounded(standardInput ? STDIN_FILENO : opened.get(), bytes);
    if (!read.ok()) {
        err << "pado-stg: "
            << (standardInput ? QStringLiteral("standard input") : platform::shownPath(path))
            << ": " << read.error() << '\n';
        return std::nullopt;
    }
    return bytes;
}

void writeJson(QTextStream& out, const QJsonObject& object)
{
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

void printSetup(const StgCommand& c, const SetupFile& setup, QTextStream& out)
{
    if (c.format == Format::Json)
        writeJson(out, setup::setupJson(setup.shown()));
    else
        out << setup::printoutText(setup::singlePrintout(*c.game, 1, setup.snapshot()));
}

// What a change did: a line a setting changed; as JSON, the setup as it is written.
void printChanges(const StgCommand& c, const SetupFile& setup, const QStringList& before,
                  QTextStream& out)
{
    if (c.format == Format::Json) {
        printSetup(c, setup, out);
        return;
    }
    // Compared with the values as loaded, so what another writer changed in the file since then is
    // not listed.
    const QStringList lines = setup::changeLines(*c.game, before, setup.document.shownValues());
    out << (lines.isEmpty()
                ? QStringLiteral("No setting changed: the file holds these values already.\n")
                : lines.join(u'\n') + u'\n');
}

int writeReading(const StgCommand& c, SetupFile& setup, const setup::SetupReading& reading,
                 QTextStream& out, QTextStream& err)
{
    // One problem refuses the whole reading, before the document or the file is touched; no part
    // of it is applied.
    if (!reading.ok()) {
        for (const QString& problem : reading.problems())
            err << "pado-stg: " << problem << '\n';
        err << "pado-stg: " << platform::shownPath(setup.path) << " was not changed\n";
        return 1;
    }
    // Must be taken before the loop sets the new values, or printChanges would find no difference.
    const QStringList before = setup.document.shownValues();
    for (int i = 0; i < setup.document.settingCount(); ++i) {
        // A setting that the reading does not give has no value here and keeps the one loaded.
        if (const auto value = reading.values()[i])
            setup.document.setValue(i, *value);
    }
    // Re-read under the writers' lock: only the settings named change, so what another writer
    // wrote meanwhile stays.
    const platform::Status saved =
        c.dryRun ? platform::Status::success()
                 : setup::writeSetupValues(setup.path, *c.game, reading.values(),
                                           setup.document.record());
    // The changes are printed only past this point, so a failed save never shows them as made. A
    // dry run counts as saved and prints the same.
    if (!saved.ok()) {
        err << "pado-stg: " << platform::shownPath(setup.path)
            << " could not be written: " << platform::sentence(saved.error())
            << " Nothing was saved.\n";
        return 1;
    }
    printChanges(c, setup, before, out);
    return 0;
}

} // namespace stg
