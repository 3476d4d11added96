#include "interruption.h"

#include <utility>

namespace {

volatile std::sig_atomic_t asked_by = 0;

extern "C" void ask_to_stop(int signal)
{
    asked_by = signal;
}

} // namespace

Interruption::Interruption()
{
    asked_by = 0;
    struct sigaction ask { };
    ask.sa_handler = ask_to_stop;
    sigemptyset(&ask.sa_mask);
    // No SA_RESTART: a read that waits for a terminal returns, so that the
    // batch sees the request without more input.
    ask.sa_flags = 0;
    // A signal the caller set to be ignored (a background job's SIGINT, or
    // `trap '' INT`) stays ignored: the batch must not die of what its
    // caller meant it to survive.
    for (auto [signal, old] : {std::pair {SIGINT, &old_int_}, std::pair {SIGTERM, &old_term_}}) {
        sigaction(signal, nullptr, old);
        if (old->sa_handler != SIG_IGN)
            sigaction(signal, &ask, nullptr);
    }
}

Interruption::~Interruption()
{
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGTERM, &old_term_, nullptr);
}

bool Interruption::asked()
{
    return asked_by != 0;
}

void Interruption::end_if_asked()
{
    const int signal = asked_by;
    if (signal == 0)
        return;
    struct sigaction by_default { };
    by_default.sa_handler = SIG_DFL;
    sigemptyset(&by_default.sa_mask);
    sigaction(signal, &by_default, nullptr);
    std::raise(signal);
}
