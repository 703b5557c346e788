// restore: writes a revision of a setting file's history back over the file.
#include "platform/filepath.h"
#include "platform/savefile.h"
#include "stg/setupfile.h"
#include "stg/setupname.h"
#include "stg/stgverbs.h"
#include "stg/verb.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace stg::restore {

QList<QCommandLineOption> options()
{
    return {dryRunOption()};
}

platform::Status readArguments(const QCommandLineParser& parser, StgCommand& c)
{
    c.dryRun = parser.isSet(dryRunOption());
    if (platform::Status files = takeFileNames(parser, 1, 0, QStringLiteral("FILE@{N}"), c);
        !files.ok())
        return files;
    if (!setupName(c.files[0]).isRevision())
        return platform::Status::failure(
            QStringLiteral("restore takes FILE@{N}, revision N of the history of FILE"));
    return platform::Status::success();
}

// As a save writes it: its first 128 bytes over the file, whose bytes after them stay; a file
// that is gone gets the revision's whole bytes.
int run(const StgCommand& c, QTextStream& out, QTextStream& err)
{
    const SetupName name = setupName(c.files[0]);
    const std::optional<QByteArray> bytes = readRevision(c, name.path, name.revision, err);
    if (!bytes)
        return 1;
    if (c.dryRun) {
        SetupFile shown(*c.game, name.path);
        shown.document.showRecord(setup::SettingRecord::decode(*bytes));
        printSetup(c, shown, out);
        return 0;
    }
    const QByteArray head =
        bytes->left(setup::SettingRecord::Size).leftJustified(setup::SettingRecord::Size, '\0');
    const platform::WriteResult written = platform::writeHead(
        name.path, setup::SettingRecord::Size, [&](const platform::FileHead& now) {
            return now.kind == platform::FileHead::Kind::Missing ? *bytes : head;
        });
    if (!written.ok()) {
        err << "pado-stg: " << platform::shownPath(name.path)
            << " could not be written: " << platform::sentence(written.error())
            << (written.fileChanged ? " It may hold part of the revision now.\n"
                                    : " Nothing was saved.\n");
        return 1;
    }
    return 0;
}

} // namespace stg::restore
