#pragma once

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace bench {

// Started by bench-stamp, a program writes, once idle, the milliseconds since it was started and
// the CPU time of all its threads so far: what a user waits for, without the program's exit.
inline void stampIdle()
{
    const char* file = std::getenv("PADO_BENCH_STAMP");
    const char* started = std::getenv("PADO_BENCH_T0");
    const char* cpuBefore = std::getenv("PADO_BENCH_CPU0");
    if (!file || !started || !cpuBefore)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    const double wall = (now.tv_sec * 1e9 + now.tv_nsec - std::strtod(started, nullptr)) / 1e6;
    const double cpu =
        ms(usage.ru_utime) + ms(usage.ru_stime) - std::strtod(cpuBefore, nullptr) / 1e3;
    if (FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%.3f %.3f\n", wall, cpu);
        std::fclose(out);
    }
}

// Runs the event loop until the windows shown so far have been painted and nothing is left to
// do, then ends the program: the point at which a user could first click.
inline int runUntilIdle(QApplication& application)
{
    QCoreApplication::processEvents();
    QTimer::singleShot(0, &application, [] {
        stampIdle();
        QCoreApplication::quit();
    });
    return application.exec();
}

} // namespace bench
