/*
 * Runs the tool on the arguments after the program's name, without a GUI application.
 */
#include "app/stgtool.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return app::runStgTool(QCoreApplication::arguments().mid(1), out, err);
}
