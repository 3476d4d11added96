#pragma once

// The ranges the calculator's numeric options are accepted in, and the words
// for them: what the formula's '@', the batch lines, the command line and the
// window check a number against before the engine sees it.

#include "input/diagnostic.h"
#include "input/formula.h"
#include "input/result.h"

#include <array>
#include <optional>
#include <string_view>

namespace material {

// The ranges accepted for the options; densities take MIN_DENSITY to
// MAX_DENSITY of formula.h.
// The defaults the options start from: the contrast match's waters at 25 °C,
// and the wavelength of 2200 m/s neutrons, for which the absorption
// cross-sections are given.
inline constexpr double H2O_DENSITY = 0.99705; // g/cm3
inline constexpr double D2O_DENSITY = 1.1044; // g/cm3
inline constexpr double THERMAL_WAVELENGTH = 1.798; // Å

inline constexpr double MIN_THICKNESS = 1e-9; // cm
inline constexpr double MAX_THICKNESS = 1e4;
inline constexpr double MIN_WAVELENGTH = 0.001; // Å
inline constexpr double MAX_WAVELENGTH = 1000;
inline constexpr double MAX_MATCH_SLD = 1000; // |SLD| in 10^-6 Å^-2
inline constexpr double MIN_D2O_STEP = 0.1; // % D2O, at most 1001 rows
// A card's temperature, K: NCrystal's models are for matter that is solid or
// liquid, not a plasma.
inline constexpr double MIN_TEMPERATURE = 1;
inline constexpr double MAX_TEMPERATURE = 5000;

// One row per numeric option: the one place its range, its unit and the
// words for it live. The checks below, the command line's option names,
// help and messages, and the parser's and the batch reader's range messages
// read them from here. The written range is in plain decimals, as users type them.
struct OptionRange {
    Field field;
    std::string_view flag; // "--density"
    std::string_view name; // "the density", as the checks name it
    double lo;
    double hi;
    std::string_view unit; // " g/cm3", after a number in a check's message
    std::string_view range; // "0.000001 to 1000 g/cm3"
    std::string_view phrase; // "a density from 0.000001 to 1000 g/cm3"
    std::string_view metavar; // "G_CM3", what the help writes for the value
    std::string_view help; // the help's description, its lines wrapped
};

inline constexpr std::array<OptionRange, 10> OPTION_RANGES {{
    {Field::density,
        "--density",
        "the density",
        MIN_DENSITY,
        MAX_DENSITY,
        " g/cm3",
        "0.000001 to 1000 g/cm3",
        "a density from 0.000001 to 1000 g/cm3",
        "G_CM3",
        "the sample's density in g/cm3; without it the density\n"
        "after @, the ideal mixing of the parts, or the store's\n"
        "density of a one-element formula is used"},
    {Field::thickness,
        "--thickness",
        "the thickness",
        MIN_THICKNESS,
        MAX_THICKNESS,
        " cm",
        "0.000000001 to 10000 cm",
        "a thickness from 0.000000001 to 10000 cm",
        "LENGTH",
        "slab thickness for the transmissions, in cm or\n"
        "with its unit: nm, µm (um), mm, cm or m (0.1)"},
    {Field::wavelength,
        "--wavelength",
        "the wavelength",
        MIN_WAVELENGTH,
        MAX_WAVELENGTH,
        " Å",
        "0.001 to 1000 Å",
        "a wavelength from 0.001 to 1000 Å",
        "LAMBDA",
        "neutron wavelength, in Å or with its unit: Å, A or\n"
        "nm (1.798, that of 2200 m/s)"},
    {Field::match_sld,
        "--match-sld",
        "the SLD to match",
        -MAX_MATCH_SLD,
        MAX_MATCH_SLD,
        " 10^-6 Å^-2",
        "-1000 to 1000 (10^-6 Å^-2)",
        "an SLD from -1000 to 1000 (10^-6 Å^-2)",
        "SLD",
        "give the D2O volume fraction of an H2O/D2O mixture that\n"
        "matches this SLD (10^-6 Å^-2), not the sample's own"},
    {Field::h2o_density,
        "--h2o-density",
        "the H2O density",
        MIN_DENSITY,
        MAX_DENSITY,
        " g/cm3",
        "0.000001 to 1000 g/cm3",
        "a density from 0.000001 to 1000 g/cm3",
        "G_CM3",
        "density of the H2O of the contrast match (0.99705)"},
    {Field::d2o_density,
        "--d2o-density",
        "the D2O density",
        MIN_DENSITY,
        MAX_DENSITY,
        " g/cm3",
        "0.000001 to 1000 g/cm3",
        "a density from 0.000001 to 1000 g/cm3",
        "G_CM3",
        "density of the D2O of the contrast match (1.1044)"},
    {Field::exchange,
        "--exchange",
        "the exchange",
        0,
        1,
        "",
        "0 to 1",
        "a fraction from 0 to 1",
        "F",
        "the fraction of the exchangeable H (Hx) that takes the\n"
        "solvent's H/D ratio; the rest stays H (1)"},
    {Field::deuteration,
        "--deuteration",
        "the deuteration",
        0,
        1,
        "",
        "0 to 1",
        "a fraction from 0 to 1",
        "F",
        "the fraction of the fixed (not exchangeable) H replaced\n"
        "by D, as in a deuterated protein (0)"},
    {Field::d2o_step,
        "--d2o-steps",
        "the step of the contrast table",
        MIN_D2O_STEP,
        100,
        " % D2O",
        "0.1 to 100 % D2O",
        "a step from 0.1 to 100 % D2O",
        "PERCENT",
        "the step of the contrast table from 0 to 100 % D2O (10)"},
    {Field::temperature,
        "--temperature",
        "the temperature",
        MIN_TEMPERATURE,
        MAX_TEMPERATURE,
        " K",
        "1 to 5000 K",
        "a temperature from 1 to 5000 K",
        "KELVIN",
        "the temperature of NCrystal's card, in K (the card's\n"
        "own, mostly 293.15 K); with --model ncrystal or ncmat:"},
}};

// The row of a numeric option's field; fields without one (the formula) are
// a programming error.
const OptionRange& option_range(Field field);

// An error of `field` naming `what` when v is not finite or outside lo to hi,
// such as "the thickness 0 is out of range: give 0.000000001 to 10000 cm", whose
// fix is the range.
std::optional<Error> check_range(
    double v, double lo, double hi, std::string_view what, std::string_view unit, Field field);

} // namespace material
