#pragma once

// Runs a shell command and collects what it writes on standard output and
// its exit status (-1 when it did not exit normally or could not start).

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandResult {
    int status = -1;
    std::string out;
};

inline CommandResult run_command(const std::string& command)
{
    CommandResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
