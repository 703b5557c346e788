#include "platform/filename.h"
#include "stg/stgtool.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>

int main(int argc, char* argv[])
{
#ifdef SIGPIPE
    // A closed pipe on the output is an error to report, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The names as bytes: QCoreApplication::arguments() loses a byte of no UTF-8.
    return stg::runStgTool(platform::argumentsFromBytes(argc, argv).mid(1), out, err);
}
