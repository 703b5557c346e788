// bench-stamp FILE PROGRAM: starts PROGRAM, telling it when it was started, the CPU time spent
// before, and where to write, once idle, how long that took (bench/untilidle.h).
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench-stamp FILE PROGRAM\n");
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string started = std::to_string(now.tv_sec * 1000000000LL + now.tv_nsec);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // the CPU time so far, which the program's own includes
    const auto us = [](const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; };
    const std::string cpu = std::to_string(us(usage.ru_utime) + us(usage.ru_stime));
    setenv("PADO_BENCH_T0", started.c_str(), 1);
    setenv("PADO_BENCH_CPU0", cpu.c_str(), 1);
    setenv("PADO_BENCH_STAMP", argv[1], 1);
    execl(argv[2], argv[2], static_cast<char*>(nullptr));
    std::perror(argv[2]);
    return 127;
}
