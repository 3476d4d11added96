#pragma once

// What tabula-sheet's parts share in reading their arguments.

#include "base/escape.h"

// An argument as an error message shows it back is base::quoted, the one
// escaping of text repeated from the input.
using base::quoted;
