#pragma once

// The toolkit's own failures: a program mistake the toolkit notices, such as
// drawing on a context that is not recording or a handle that names no
// window. The program tests no result of a toolkit operation; the toolkit
// reports instead.

#include <string_view>

namespace toolkit {

// Reports a failure. Once windows are up, a yes/no box captioned "Error
// diagnosed by RealWin" asks whether to continue, and no is a fatal error;
// before that, and without a display, the message goes to standard error.
void report_failure(std::string_view what);

// Tests put their own reporter in; nullptr brings back the default.
using FailureReporter = void (*)(std::string_view message);
void set_failure_reporter(FailureReporter reporter);

} // namespace toolkit
