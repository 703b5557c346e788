#include "games/games.h"
#include "tools/demogame.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

// pado-makedemo FOLDER: writes a demo game folder of each game into FOLDER, named as in
// demoFolderName: FOLDER/icr2 and FOLDER/nascar.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: pado-makedemo FOLDER\n";
        return 2;
    }
    const QDir out(args[1]);
    for (const setup::Game* game : games::allGames()) {
        const platform::Status made =
            tools::makeDemoGame(*game, out.filePath(tools::demoFolderName(*game)));
        if (!made.ok()) {
            err << "pado-makedemo: " << made.error() << '\n';
            return 1;
        }
    }
    return 0;
}
