#pragma once

// What tabula-sheet's parts share in reading their arguments.

#include "base/escape.h"
#include "base/result.h"

#include <string>

// An argument as an error message shows it back is base::quoted, the one
// escaping of text repeated from the input.
using base::quoted;

// What reading an argument gives: its value, or the one line that names the
// argument and what to give instead.
template <typename T>
using Parsed = base::Result<T, std::string>;

// An argument read into options the caller holds: nothing, or that line.
using Checked = Parsed<base::Done>;
