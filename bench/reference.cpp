// The floor of any Qt program here: an empty main window with one list box, shown, then idle.
#include "bench/untilidle.h"

#include <QComboBox>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    auto* box = new QComboBox(&window);
    box->setEditable(false);
    window.setCentralWidget(box);
    window.show();
    return bench::runUntilIdle(application);
}
