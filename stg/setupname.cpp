/*
 * Turns a command's argument into a file or a revision of its history, and loads either as a
 * SetupFile. setupName only splits the name; loadNamedSetup then takes the bytes from the file or,
 * through readRevision, from the history, so verbs treat both alike.
 */
#include "stg/setupname.h"

#include "history/store.h"
#include "platform/filename.h"
#include "platform/filepath.h"

#include <QRegularExpression>
#include <QTextStream>

#include <sys/stat.h>

namespace stg {

SetupName setupName(const QString& argument)
{
    // At most nine digits, so toInt cannot overflow: 999999999 fits an int. A longer number makes
    // the argument a plain file name. From \"a@{2}\" come the path \"a\" and revision 2.
    static const QRegularExpression revision(QStringLiteral("^(.+)@\\{(\\d{1,9})\\}$"));
    const QRegularExpressionMatch found = revision.match(argument);
    struct stat info;
    // lstat does not follow links, so a link of that very name counts as existing even when its
    // target is gone.
    if (!found.hasMatch() || ::lstat(platform::fileNameBytes(argument).constData(), &info) == 0)
        return {argument};
    return {found.captured(1), found.captured(2).toInt()};
}

std::optional<QByteArray> readRevision(const StgCommand& c, const QString& path, int number,
                                       QTextStream& err)
{
    if (!c.history) {
        err << "pado-stg: no history of setups is kept\n";
        return std::nullopt;
    }
    const auto read = c.history->read(path, number);
    if (!read.ok()) {
        err << "pado-stg: " << platform::shownPath(path) << ": " << read.error() << '\n';
        return std::nullopt;
    }
    return read.value;
}

std::unique_ptr<SetupFile> loadNamedSetup(const StgCommand& c, const QString& argument,
                                          QTextStream& err)
{
    const SetupName name = setupName(argument);
    if (!name.isRevision())
        return loadSetupFile(*c.game, name.path, err);
    const std::optional<QByteArray> bytes = readRevision(c, name.path, name.revision, err);
    if (!bytes)
        return nullptr;
    // Named by the whole argument, so that printouts show which revision it is. The suffix changes
    // only the last part of the path, and the track is still found from the folder.
    auto setup = std::make_unique<SetupFile>(*c.game, argument);
    setup->document.showRecord(setup::SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes->constData()), std::size_t(bytes->size())}));
    // The same warning as loadSetupFile gives for a short file.
    if (bytes->size() < setup::SettingRecord::Size)
        err << "pado-stg: " << platform::shownPath(argument) << " holds " << bytes->size()
            << " bytes; the missing values were read as 0\n";
    return setup;
}

} // namespace stg
