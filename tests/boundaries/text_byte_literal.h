// A literal with a byte past ASCII, where code page 1252 text is wanted: it
// must say its encoding (AnsiView::from_bytes), so this must not compile.
#include "base/ansi_text.h"
inline constexpr AnsiView probe_text = "n\xB0";
