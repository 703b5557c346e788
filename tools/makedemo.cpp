#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "tools/demogame.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

// pado-makedemo FOLDER: writes FOLDER/nascar and FOLDER/icr2, demo game folders of both games.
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
    platform::Status made =
        tools::makeDemoGame(nascar::game(), out.filePath(QStringLiteral("nascar")));
    if (made.ok())
        made = tools::makeDemoGame(indycar::game(), out.filePath(QStringLiteral("icr2")));
    if (!made.ok()) {
        err << "pado-makedemo: " << made.error() << '\n';
        return 1;
    }
    return 0;
}
