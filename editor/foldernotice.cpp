/*
 * Does nothing while tracks are listed, and otherwise shows one message whose wording depends on
 * whether the folder itself is missing or is there without tracks.
 */
#include "editor/foldernotice.h"

#include "platform/gui/messagebox.h"

#include <QDir>
#include <QFileInfo>

namespace editor {

void reportGameFolder(QWidget* window, const setup::Game& game, const QString& folder, int tracks)
{
    if (tracks > 0)
        return;
    const QString name = QLatin1String(game.info.name);
    const QString shown =
        folder.isEmpty() ? QStringLiteral("(no folder)") : QDir::toNativeSeparators(folder);
    const QString choose = QStringLiteral("Choose the game's folder in File > Game Folders.");
    // An empty path comes this way too, as it names no directory, and so does a path to a plain
    // file; the empty one is shown as "(no folder)".
    if (!QFileInfo(folder).isDir()) {
        platform::message(
            window, QStringLiteral("Game Folder Not Found"),
            {QStringLiteral("The %1 folder %2 does not exist.").arg(name, shown), choose});
        return;
    }
    platform::message(
        window, QStringLiteral("No Tracks Found"),
        {QStringLiteral("The %1 folder %2 holds no track: no track folder below its tracks "
                        "folder holds a file.")
             .arg(name, shown),
         choose});
}

} // namespace editor
