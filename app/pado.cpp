/*
 * Starts pado through app::run() and returns its exit code.
 */
#include "app/start.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return app::run(app::padoProgram(), app::startPado, argc, argv);
}
