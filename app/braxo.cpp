/*
 * Starts braxo through app::run() and returns its exit code.
 */
#include "app/start.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return app::run(app::braxoProgram(), app::startBraxo, argc, argv);
}
