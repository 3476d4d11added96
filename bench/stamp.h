#pragma once

// Start-up phase stamps for the benchmark programs. The probe that starts a
// program passes the write end of a pipe in TABULA_BENCH_STAMP_FD; each stamp
// is one line "phase nanoseconds" on the monotonic clock, which every process
// of the machine shares, so the probe can set it against its own start time.
// Without the variable a stamp does nothing.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

inline void bench_stamp(const char* phase)
{
    static const int fd = [] {
        const char* s = std::getenv("TABULA_BENCH_STAMP_FD");
        return s ? std::atoi(s) : -1;
    }();
    if (fd < 0)
        return;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[96];
    int n = std::snprintf(
        line, sizeof line, "%s %lld\n", phase, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (n > 0 && write(fd, line, static_cast<std::size_t>(n)) < 0)
        return;
}
