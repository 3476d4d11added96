#pragma once

// The one way the calculator writes a number for reading, and a number with
// its unit: six significant digits, scientific notation as "1.13569 × 10⁻⁷"
// (never "1.13569e-07"), and units with superscript exponents ("10⁻⁶ Å⁻²",
// "cm⁻¹"). Every line of the sheet calls these, so that a quantity looks the
// same wherever it appears. JSON and the batch table are for programs and
// write numbers as numbers.h does.

#include <optional>
#include <string>
#include <string_view>

namespace material {

// The units the sheet writes, spelled once.
namespace unit {
inline constexpr std::string_view g_per_cm3 = "g/cm³";
inline constexpr std::string_view g_per_mol = "g/mol";
inline constexpr std::string_view per_cm3 = "cm⁻³";
inline constexpr std::string_view per_A3 = "Å⁻³";
inline constexpr std::string_view cm = "cm";
inline constexpr std::string_view per_cm = "cm⁻¹";
inline constexpr std::string_view cm2_per_g = "cm²/g";
inline constexpr std::string_view barns = "barns";
inline constexpr std::string_view angstrom = "Å";
inline constexpr std::string_view per_A = "Å⁻¹";
inline constexpr std::string_view meV = "meV";
inline constexpr std::string_view keV = "keV";
inline constexpr std::string_view m_per_s = "m/s";
inline constexpr std::string_view b_1e12_cm = "10⁻¹² cm"; // scattering lengths
inline constexpr std::string_view sld_1e6_per_A2 = "10⁻⁶ Å⁻²"; // scattering length densities
} // namespace unit

// An integer in superscript digits, with a superscript minus: "⁻¹²".
std::string superscript(int exponent);

// A unit as the sheet writes it, from the ASCII ways of typing one: an
// exponent after a letter or after 10 becomes superscript, with or without
// '^' ("cm2/g" is "cm²/g", "10-6 Å-2" and "10^-6 Å^-2" are "10⁻⁶ Å⁻²"), and
// "1/cm" is "cm⁻¹". A unit already so written is returned as it is, so that
// lines written either way read the same.
std::string unit_text(std::string_view unit);

// Six significant digits, trailing zeros dropped; below 10⁻⁴ and from 10⁶ on
// in scientific notation, "6.02214 × 10²³". "unknown" for a value that is
// missing or not finite.
std::string readable(double v);
std::string readable(const std::optional<double>& v);

// A number as readable() writes it joined to its unit after a space, the
// unit as unit_text writes it: "0.0025 cm⁻¹", "6.35668 10⁻⁶ Å⁻²". Where
// both the number and the unit carry a power of ten, the two are written
// as one, "1.13569 × 10⁻¹³ Å⁻²" for 1.13569 × 10⁻⁷ in 10⁻⁶ Å⁻², and
// without "× 10⁰" where they cancel; two powers of ten side by side read
// as a misprint. "unknown" stays alone, and an empty unit gives the value
// as it is. Text that is not one number (a list, a remark after it) is
// joined to the unit unchanged.
std::string with_unit(std::string_view value, std::string_view unit);

// The value with its unit, as with_unit joins them: "1.13569 × 10⁻⁷ cm⁻¹";
// "unknown" alone, without the unit, for a value that is missing or not
// finite.
std::string quantity(double v, std::string_view unit);
std::string quantity(const std::optional<double>& v, std::string_view unit);

} // namespace material
