/*
 * Reads, writes and range-checks the numeric options of an Options by their Field. Reading and
 * checking share one lookup, which yields a pointer to the stored value or null for an optional
 * left unset; setting has its own switch over the same fields. Setting checks no range, so a bad
 * value stays until check_options reports it.
 */
#include "input/options.h"

#include "base/fatal_error.h"

namespace material {

namespace {

// Where an option's value is, or nothing for one not given.
const double* given(const Options& o, Field field)
{
    switch (field) {
    case Field::density:
        // The pointer leads into o itself, so it holds only while o lives and its density stays
        // set.
        return o.density ? &*o.density : nullptr;
    case Field::thickness:
        return &o.thickness_cm;
    case Field::wavelength:
        return &o.wavelength_A;
    case Field::match_sld:
        return o.match_sld ? &*o.match_sld : nullptr;
    case Field::h2o_density:
        return &o.h2o_density;
    case Field::d2o_density:
        return &o.d2o_density;
    case Field::exchange:
        return &o.exchange;
    case Field::deuteration:
        return &o.deuteration;
    case Field::d2o_step:
        return &o.d2o_step_percent;
    case Field::temperature:
        return o.temperature_k ? &*o.temperature_k : nullptr;
    case Field::formula:
    case Field::energy:
    case Field::result:
        break;
    }
    return nullptr;
}

} // namespace

std::optional<Error> check_options(const Options& o)
{
    for (const OptionRange& option : OPTION_RANGES) {
        // A NaN fails the comparison below and so reaches check_range, which reports it as not
        // finite; an unset density, match SLD or temperature is skipped.
        const double* v = given(o, option.field);
        // Every answer checks every option: the message is made only for one
        // that is out of its range.
        if (!v || (*v >= option.lo && *v <= option.hi))
            continue;
        if (auto e = check_range(*v, option.lo, option.hi, option.name, option.unit, option.field))
            return e;
    }
    return std::nullopt;
}

std::optional<double> option_value(const Options& o, Field field)
{
    const double* v = given(o, field);
    return v ? std::optional<double>(*v) : std::nullopt;
}

void set_option(Options& o, Field field, double value)
{
    switch (field) {
    case Field::density:
        // Fills the optional, so check_options tests it from now on; density_unit_given keeps what
        // it had.
        o.density = value;
        return;
    case Field::thickness:
        o.thickness_cm = value;
        return;
    case Field::wavelength:
        o.wavelength_A = value;
        return;
    case Field::match_sld:
        o.match_sld = value;
        return;
    case Field::h2o_density:
        o.h2o_density = value;
        return;
    case Field::d2o_density:
        o.d2o_density = value;
        return;
    case Field::exchange:
        o.exchange = value;
        return;
    case Field::deuteration:
        o.deuteration = value;
        return;
    case Field::d2o_step:
        o.d2o_step_percent = value;
        return;
    case Field::temperature:
        o.temperature_k = value;
        return;
    case Field::formula:
    case Field::energy:
    case Field::result:
        break;
    }
    // Where given answers null for these fields, a write has nowhere to go and ends here.
    fatal_error("no option for this field");
}

} // namespace material
