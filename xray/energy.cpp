/*
 * Turns what a user typed into an energy in keV, given either as a number with an optional unit or
 * as an element and line such as Cu-Ka1. parse_energy trims the text and tries it as a number
 * first; only text that doesn't start with one goes on to emission_line, which needs xraylib. The
 * offset of the trimmed text travels along, so that error columns count from 1 in the original
 * input.
 */
#include "xray/energy.h"

#include "letters.h"
#include "xray/element_xray.h"
#include "xray/emission_line.h"
#include "xraylib_loader.h"

#include "base/escape.h"
#include "base/trim.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace xray {
namespace {

using base::quoted;

EnergyError fault(EnergyFault kind, std::size_t column, std::string what)
{
    // Offers the accepted forms as the remedy; errors that need other advice build their
    // EnergyError directly.
    return EnergyError {kind, column, std::move(what), "write " + std::string(ACCEPTED_ENERGY_FORMS)};
}

// A number with its unit; `offset` is where `text` starts in what the user wrote.
EnergyParse number_with_unit(std::string_view text, std::size_t offset, double value, std::size_t used)
{
    // On entry used counts the characters of text that the number took, a leading plus included;
    // the next line moves it past the blanks to the unit. For " 8 kg" the offset is 1 and used
    // goes from 1 to 2, so the error names column 4, where "kg" starts.
    const std::string_view unit = base::trim_start(text.substr(used), base::SPACE_AND_TAB);
    used = text.size() - unit.size();
    bool in_ev = detail::same_letters(unit, "eV");
    if (!in_ev && !unit.empty() && !detail::same_letters(unit, "keV"))
        return fault(EnergyFault::UnknownUnit, offset + used + 1, "unit " + quoted(unit) + " is not keV or eV");
    // from_chars accepts "inf" and "nan" as numbers, so they arrive here with a success status.
    if (!std::isfinite(value))
        return fault(EnergyFault::NotFinite, offset + 1, quoted(text) + " is not a finite number");
    if (!(value > 0))
        return fault(EnergyFault::NotPositive, offset + 1, "an energy must be positive, not " + quoted(text));
    // Dividing keeps "8048 eV" the same double as "8.048".
    double kev = in_ev ? value / 1000 : value;
    // Compared after conversion to keV, with both limits allowed: "0.5 eV" becomes 0.0005 and is
    // refused.
    if (kev < MIN_ENERGY_KEV || kev > MAX_ENERGY_KEV)
        return fault(EnergyFault::OutOfRange,
            offset + 1,
            quoted(text) + " lies outside 1 eV to 10 MeV (10000 keV), the span of xraylib's tables");
    // Element number 0 and empty names mark an energy that was typed as a number, not taken from a
    // line.
    return Energy {kev, 0, {}, {}};
}

EnergyParse emission_line(std::string_view text, std::size_t offset)
{
    std::size_t dash = text.find('-');
    // The symbol before the dash must have one or two characters, which also makes symbol[0] valid
    // below.
    if (dash == std::string_view::npos || dash == 0 || dash > 2)
        return fault(EnergyFault::NotAnEnergy, offset + 1, quoted(text) + " is neither a number nor an emission line");
    std::string symbol(text.substr(0, dash));
    // Brings "CU" or "cu" to "Cu", the usual spelling of a symbol. The casts matter because
    // tolower and toupper are undefined for negative char values.
    for (char& c : symbol)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    symbol[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[0])));
    std::string_view written = text.substr(dash + 1);
    auto known = canonical_line_name(written);
    // The column is that of the line name: in "Cu-Xx" the dash is at index 2, so the error points
    // to column 4. This check needs no library, so a misspelt line is reported even when xraylib
    // can't be loaded.
    if (!known)
        return EnergyError {EnergyFault::UnknownLine,
            offset + dash + 2,
            quoted(written) + " is not a line name",
            "write one of " + std::string(line_names()) + " after the element, as in Cu-Ka1"};
    const detail::XraylibApi* api = detail::xraylib();
    if (api == nullptr)
        return EnergyError {
            EnergyFault::NoXraylib, offset + 1, detail::xraylib_load_problem(), "give the energy in keV"};
    // xraylib reads a C string: "C\0" would pass for carbon.
    if (std::any_of(symbol.begin(), symbol.end(), [](char c) { return !std::isalpha(static_cast<unsigned char>(c)); }))
        return fault(
            EnergyFault::UnknownElement, offset + 1, quoted(text.substr(0, dash)) + " is not an element symbol");
    auto z
        = detail::guarded(*api, [&](xrl_error** error) { return api->symbol_to_atomic_number(symbol.c_str(), error); });
    if (!z || *z < 1)
        return fault(
            EnergyFault::UnknownElement, offset + 1, quoted(text.substr(0, dash)) + " is not an element symbol");
    auto kev = line_energy_kev(*z, *known);
    // As written, for the messages: the symbol is any text xraylib took.
    std::string name = base::escaped(symbol + "-" + std::string(*known));
    // line_energy_kev gives nothing for elements above MAX_Z as well as for missing lines, so this
    // case is told apart first to give the user the real reason.
    if (!kev && *z > MAX_Z)
        return fault(EnergyFault::NoSuchLine,
            offset + 1,
            "X-ray values stop at californium (Z 98), where xraylib's cross-sections do, so there is no " + name);
    if (!kev)
        return fault(EnergyFault::NoSuchLine, offset + 1, "xraylib has no " + name + " line");
    return Energy {*kev, *z, *known, name};
}

} // namespace

std::string describe(const EnergyError& error)
{
    return error.what + "; " + error.fix;
}

EnergyParse parse_energy(std::string_view text)
{
    const std::string_view body = base::trim(text, base::SPACE_AND_TAB);
    // The distance is taken only for a non-empty body, which is a view into text.
    const std::size_t offset = body.empty() ? 0 : static_cast<std::size_t>(body.data() - text.data());
    if (body.empty())
        return fault(EnergyFault::Empty, 1, "no energy given");
    // from_chars reads no leading "+", which a user may write.
    std::string_view digits = body;
    if (digits.front() == '+')
        digits.remove_prefix(1);
    double value = 0;
    auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (status == std::errc::result_out_of_range)
        return fault(EnergyFault::OutOfRange, offset + 1, quoted(body) + " is too large a number");
    if (status == std::errc() && end != digits.data()) {
        // Measured from body, not from digits, so that a removed plus still counts: "+8 keV" gives
        // 2, and the unit is then looked for after the 8.
        return number_with_unit(body, offset, value, std::size_t(end - body.data()));
    }
    return emission_line(body, offset);
}

} // namespace xray
