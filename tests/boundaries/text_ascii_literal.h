// An ASCII literal reads the same in both encodings and may stand for code
// page 1252 text.
#include "base/ansi_text.h"
inline constexpr AnsiView probe_text = "n 3";
