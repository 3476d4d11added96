#pragma once

// Fixed-width rendering of integers and reals, and the composition of a sheet
// line from items placed left to right. Everything here is a pure function of
// its arguments: no settings, no shared buffer.

#include "base/fixed_text.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

inline constexpr std::size_t SHEET_LINE_WIDTH = 132;

// A composed line: exactly SHEET_LINE_WIDTH characters, trailing blanks included.
using SheetLine = FixedText<SHEET_LINE_WIDTH>;

// The widest fixed(w, d) field and the most decimals it accepts. Within these
// limits every rounded value that can fit a field fits in 64 bits, so the
// rendering stays exact integer arithmetic.
inline constexpr int MAX_FIXED_WIDTH = 19;
inline constexpr int MAX_FIXED_DECIMALS = 9;

// Moves the column n places to the right; the skipped columns stay blank.
struct Indent {
    int n = 0;
};

// Places its characters unchanged: callers trim first where a line needs it.
struct TextItem {
    AnsiView text;
};

// integer(w): value right-aligned in exactly `width` characters.
struct IntegerField {
    int width = 0;
    std::int32_t value = 0;
};

// fixed(w, d): value in exactly `width` characters with `decimals` digits after the point.
struct FixedField {
    int width = 0;
    int decimals = 0;
    float value = 0;
};

using LineItem = std::variant<Indent, TextItem, IntegerField, FixedField>;

// Right-aligns v in exactly w characters with a "-" for negative values and
// never a "+"; a value whose sign and digits need more than w characters gives
// w asterisks (INT32_MIN needs 11). A negative w is a fatal error.
std::string integer_field(std::int32_t v, int w);

// Renders v in exactly w characters with d digits after the point, rounding the
// exact stored value half away from zero. A negative value that rounds to zero
// has no sign; the 0 before the point appears only when the field has room for
// it; a value that does not fit even without that 0, an infinity or a NaN gives
// w asterisks. A field outside 0 <= w <= MAX_FIXED_WIDTH, 0 <= d <=
// MAX_FIXED_DECIMALS is a fatal error: the callers' fields are constants.
std::string fixed_field(float v, int w, int d);

// Starts from a line of blanks and places the items in order from column 1.
// Characters that would fall beyond the last column are dropped; an empty item
// list gives a blank line. A negative indent or an invalid field (see above)
// is a fatal error.
SheetLine compose_line(std::initializer_list<LineItem> items);
