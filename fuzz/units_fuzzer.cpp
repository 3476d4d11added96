// The one reader of a quantity with its unit (read_quantity), as the
// options and the window's fields use it, in each dimension and number
// syntax the first byte picks. A value read is a number in the base unit
// (finite unless too large for a double, or the word nan or inf); a fault
// gives one clean line, its column inside the text, and a decimal comma's
// correction reads back.

#include "fuzz_checks.h"

#include "input/units.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view input)
{
    fuzz_checks::fail("units_fuzzer", what, input);
}

constexpr material::Dimension dimensions[] = {material::Dimension::none,
    material::Dimension::density,
    material::Dimension::length,
    material::Dimension::wavelength,
    material::Dimension::energy};
constexpr material::NumberSyntax syntaxes[]
    = {material::NumberSyntax::plain, material::NumberSyntax::decimal, material::NumberSyntax::argument};

// Whether the text holds the letters n, a, n in a row, in any case.
bool spells_nan(std::string_view text)
{
    for (std::size_t i = 0; i + 3 <= text.size(); ++i)
        if ((text[i] | 0x20) == 'n' && (text[i + 1] | 0x20) == 'a' && (text[i + 2] | 0x20) == 'n')
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    const material::Dimension d = dimensions[data[0] % 5];
    const material::NumberSyntax syntax = syntaxes[(data[0] / 5) % 3];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const material::QuantityReading reading = material::read_quantity(input, d, syntax);
    if (reading) {
        // The reader takes from_chars' words "nan" and "inf" in any case as
        // what they spell, for the range checks to refuse as not finite; a
        // NaN from anything else is a fault.
        if (std::isnan(reading->value) && !spells_nan(input))
            fail("a value read is not a number", input);
        if (d == material::Dimension::none && reading->unit_given)
            fail("a plain number is said to have a unit", input);
        return 0;
    }
    const material::QuantityError& error = reading.error();
    const material::Diagnostic e
        = material::quantity_error(error, input, d, "the quantity", material::Field::thickness);
    if (e.message.empty() || !fuzz_checks::clean_text(e.message) || !fuzz_checks::clean_text(e.fix))
        fail("the error is not one clean line: " + e.message + "; " + e.fix, input);
    if (error.column > input.size() + 1)
        fail("the fault's column " + std::to_string(error.column) + " is past the text", input);
    if (error.fault == material::QuantityFault::decimal_comma) {
        const auto again = material::read_quantity(error.corrected, d, syntax);
        if (!again && again.error().fault == material::QuantityFault::decimal_comma)
            fail("the correction " + error.corrected + " has a decimal comma again", input);
    }
    return 0;
}
