// A program started as its main() starts it, ended once its first window is shown and idle.
// PADO_START names the program's start function.
#include "app/start.h"
#include "bench/untilidle.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    app::PADO_START(QCoreApplication::applicationDirPath());
    return bench::runUntilIdle(application);
}
