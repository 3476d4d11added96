/*
 * Turns the text of one activation option into a checked number and stores it in the caller's
 * Settings. read_setting looks up the option's flag for its messages, then a switch picks the
 * reader: quantities with a unit go through read_quantity, bare numbers through read_plain, and
 * the rest times are split at commas and read one by one. TRY hands a reader's error line straight
 * back to the caller, and out_of_range words the refusals of numbers that were read but lie
 * outside the bounds. Settings is written only after every check has passed, so a refused text
 * leaves the earlier value in place.
 */
#include "activation/settings.h"

#include "base/escape.h"
#include "base/trim.h"
#include "input/units.h"

#include <cmath>

namespace activation {

namespace {

using material::Dimension;

constexpr double MAX_MASS_G = 1e6;
constexpr double MIN_FLUX = 1, MAX_FLUX = 1e16;
// A year of 365.25 days of 86400 s. The time bounds below are multiples of it: 100 years come to
// 3.15576e9 s.
constexpr double YEAR_S = 31557600;
constexpr double MAX_TIME_S = 100 * YEAR_S;
constexpr double MAX_REST_S = 1e4 * YEAR_S;
constexpr double MAX_RATIO = 1e6;
constexpr double MIN_FAST_RATIO = 1e-3;
// The range messages in read_setting spell these bounds out by hand, MAX_MASS_G as "1000 kg" for
// instance, so a bound changed here needs its message changed too.
constexpr double MAX_LIMIT_BQ = 1e20;

// A value read, or the line that says why not.
using Read = base::Result<double, std::string>;

// A quantity of the dimension with its unit (a bare number only where
// bare_zero allows a 0), or the line that says why not.
Read read_quantity(std::string_view flag, std::string_view text, Dimension d, bool bare_zero)
{
    const material::QuantityReading q = material::read_quantity(text, d, material::NumberSyntax::argument);
    if (!q)
        return material::quantity_error(q.error(), text, d, flag, material::Field::result).message;
    if (!std::isfinite(q->value))
        return std::string(flag) + " " + base::quoted(text) + " is not a finite number";
    // With bare_zero a plain "0" passes but a plain "5" does not. Without it even "0" is refused
    // here, for its missing unit, before any range check sees it.
    if (!q->unit_given && !(bare_zero && q->value == 0))
        return std::string(flag) + " " + base::quoted(text) + " needs its unit: give "
            + std::string(material::unit_list(d));
    return q->value;
}

// A plain number, or the line that says why not and what to write.
Read read_plain(std::string_view flag, std::string_view text, std::string_view fix)
{
    const material::NumberReading n
        = material::read_number(base::trim(text, base::SPACE_AND_TAB), material::NumberSyntax::argument);
    // A number that parses but is not finite is refused with the same message, so the range checks
    // that follow only meet finite values.
    if (!n || !std::isfinite(*n))
        return std::string(flag) + " needs a number, not " + base::quoted(text) + ": give " + std::string(fix);
    return *n;
}

std::string out_of_range(std::string_view flag, std::string_view text, std::string_view range)
{
    return std::string(flag) + " " + base::quoted(text) + " is out of range: give " + std::string(range);
}

} // namespace

// Searches the table in order; a setting with no entry gets the first option.
const SettingOption& option_of(Setting s)
{
    for (const SettingOption& o : SETTING_OPTIONS)
        if (o.setting == s)
            return o;
    return SETTING_OPTIONS[0];
}

base::Result<base::Done, std::string> read_setting(Setting s, std::string_view text, Settings& settings)
{
    const std::string_view flag = option_of(s).flag;
    double v = 0;
    switch (s) {
    case Setting::mass:
        v = TRY(read_quantity(flag, text, Dimension::mass, false));
        // Zero is refused and the upper bound itself is accepted; time and limit follow the same
        // pattern.
        if (!(v > 0 && v <= MAX_MASS_G))
            return out_of_range(flag, text, "a mass above 0 and up to 1000 kg");
        settings.mass_g = v;
        return base::Done {};
    case Setting::time:
        v = TRY(read_quantity(flag, text, Dimension::time, false));
        if (!(v > 0 && v <= MAX_TIME_S))
            return out_of_range(flag, text, "a time above 0 and up to 100 y");
        settings.time_s = v;
        return base::Done {};
    case Setting::limit:
        v = TRY(read_quantity(flag, text, Dimension::activity, false));
        if (!(v > 0 && v <= MAX_LIMIT_BQ))
            return out_of_range(flag, text, "an activity above 0 and up to 1e20 Bq");
        settings.limit_bq = v;
        return base::Done {};
    case Setting::flux:
        v = TRY(read_plain(flag, text, "the thermal flux in n/cm²/s as a plain number, such as 1e8"));
        if (!(v >= MIN_FLUX && v <= MAX_FLUX))
            return out_of_range(flag, text, "a flux from 1 to 1e16 n/cm²/s");
        settings.beam.flux = v;
        return base::Done {};
    case Setting::cd_ratio:
        v = TRY(read_plain(flag, text, "a plain number, such as 20, or 0 for no epithermal part"));
        // Zero is a separate choice, not the low end of the range: 0 and 1 pass, 0.5 is refused.
        if (!(v == 0 || (v >= 1 && v <= MAX_RATIO)))
            return out_of_range(flag, text, "0 (no epithermal part) or a ratio from 1 to 1e6");
        settings.beam.cd_ratio = v;
        return base::Done {};
    case Setting::fast_ratio:
        v = TRY(read_plain(flag, text, "a plain number, such as 50, or 0 for no fast reactions"));
        // As with the ratio above, 0 stands apart: 0.001 passes, 0.0005 does not.
        if (!(v == 0 || (v >= MIN_FAST_RATIO && v <= MAX_RATIO)))
            return out_of_range(flag, text, "0 (no fast reactions) or a ratio from 0.001 to 1e6");
        settings.beam.fast_ratio = v;
        return base::Done {};
    case Setting::rest: {
        std::vector<double> times;
        std::string_view rest = text;
        for (std::size_t n = 1;; ++n) {
            const std::size_t comma = rest.find(',');
            // Without a further comma, find gives npos and substr takes all that is left, which
            // makes this the last item.
            const std::string_view item = rest.substr(0, comma);
            const std::string what = std::string(flag) + " time " + std::to_string(n);
            // Catches an empty text, doubled commas and a trailing comma: "0,1h," fails as time 3.
            if (base::trim(item, base::SPACE_AND_TAB).empty())
                return what + " is empty: give times such as 0,1h,1d,15d";
            v = TRY(read_quantity(what, item, Dimension::time, true));
            if (!(v >= 0 && v <= MAX_REST_S))
                return out_of_range(what, item, "a time from 0 to 10000 y");
            // Values are compared after conversion to seconds, so "1d,1h" is refused although 1
            // equals 1 as written. Equal times are refused too.
            if (!times.empty() && v <= times.back())
                return what + " " + base::quoted(base::trim(item, base::SPACE_AND_TAB))
                    + " is not after the one before it: give the times ascending";
            times.push_back(v);
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
        // The list is replaced as a whole, once the last item has passed; a bad item returns
        // earlier and keeps the old list.
        settings.rest_s = std::move(times);
        return base::Done {};
    }
    }
    return base::Done {};
}

} // namespace activation
