// UTF-8 text where code page 1252 text is wanted: only to_ansi converts it,
// so this must not compile.
#include "base/ansi_text.h"
#include <string>
inline AnsiView probe_text(const std::string& utf8)
{
    return utf8;
}
