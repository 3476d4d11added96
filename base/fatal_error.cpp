/*
 * Reports the error and ends the process.
 */
#include "base/fatal_error.h"

#include <cstdio>
#include <cstdlib>

void fatal_error(std::string_view what, std::source_location where)
{
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr,
        "tabula: fatal error at %s:%u: %.*s\n",
        where.file_name(),
        static_cast<unsigned>(where.line()),
        static_cast<int>(what.size()),
        what.data());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}
