#pragma once

#include <source_location>
#include <string_view>

// The one way a programming error ends the program: an index outside an
// array's bounds, a failed allocation, a field that no caller may ask for, a
// toolkit failure the user chose not to continue after. Prints one line,
// "tabula: fatal error at FILE:LINE: WHAT", to standard error and ends the
// process with status 1 at once: no destructors or exit handlers run, since
// the program's state is not to be trusted, and no exception can escape
// through the window toolkit's event handlers. Never returns.
[[noreturn]] void fatal_error(std::string_view what, std::source_location where = std::source_location::current());
