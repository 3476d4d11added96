#pragma once

// While an Interruption lives, SIGINT and SIGTERM do not end the process at
// once: they only set a flag, which the batch reads between blocks of rows.
// A signal that ends a process by default also cuts short a write(2) that is
// under way, so a batch ended that way could leave half a row in its file;
// asked instead, it writes the whole rows it has, then ends by the same
// signal (`end_if_asked`), with the status a shell shows for it (130 for
// SIGINT). The handlers in place before come back when it goes.

#include <csignal>

class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // Whether a signal has asked the batch to stop.
    static bool asked();

    // Ends the process by the signal that asked, if one did; else returns.
    void end_if_asked();

private:
    struct sigaction old_int_ { };
    struct sigaction old_term_ { };
};
