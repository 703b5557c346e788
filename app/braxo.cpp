/*
 * Creates the application before the first window, then runs its event loop.
 */
#include "app/start.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    app::startBraxo(QCoreApplication::applicationDirPath());
    return application.exec();
}
