// The floors of any Qt program here, shown, then idle: an empty main window with one list box;
// built with PADO_CHROME, also the chrome every editor window has, a menu bar with two menus and
// a status bar with a message.
#include "bench/untilidle.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    auto* box = new QComboBox(&window);
    box->setEditable(false);
    window.setCentralWidget(box);
#ifdef PADO_CHROME
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
#endif
    window.show();
    return bench::runUntilIdle(application);
}
