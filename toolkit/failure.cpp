/*
 * Hands each failure to one replaceable reporter shared by the whole program, standard error by
 * default.
 */
#include "toolkit/failure.h"

#include <cstdio>

namespace toolkit {

namespace {

void print_failure(std::string_view message)
{
    // The precision bounds the read, as a view need not end in a null.
    std::fprintf(stderr, "tabula: toolkit error: %.*s\n", static_cast<int>(message.size()), message.data());
}

FailureReporter failure_reporter = print_failure;

} // namespace

void report_failure(std::string_view what)
{
    failure_reporter(what);
}

void set_failure_reporter(FailureReporter reporter)
{
    failure_reporter = reporter ? reporter : print_failure;
}

} // namespace toolkit
