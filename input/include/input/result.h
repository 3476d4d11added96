#pragma once

// The material calculator's result: base::Result with a Diagnostic for its
// error. It reports bad input this way and lets no exception out.

#include "base/result.h"
#include "input/diagnostic.h"

namespace material {

// An error is a diagnostic of kind error (diagnostic.h).
using Error = Diagnostic;

template <typename T>
using Result = base::Result<T, Error>;

} // namespace material
