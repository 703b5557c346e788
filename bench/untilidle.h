#pragma once

#include <QApplication>
#include <QTimer>

namespace bench {

// Runs the event loop until the windows shown so far have been painted and nothing is left to
// do, then ends the program: the point at which a user could first click.
inline int runUntilIdle(QApplication& application)
{
    QCoreApplication::processEvents();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}

} // namespace bench
