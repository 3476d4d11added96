#pragma once

// What a user sets for an activation estimate, the one table of its
// options (flag, value, range, help), and the reading of each from the text
// a user writes, for the command line and the window alike.

#include "activation/activity.h"
#include "base/result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace activation {

struct Settings {
    double mass_g = 1;
    Beam beam;
    double time_s = 3600; // in the beam
    std::vector<double> rest_s {0, 3600, 86400, 15 * 86400}; // after it, ascending
    double limit_bq = 37; // 1 nCi
};

enum class Setting { mass, flux, time, rest, cd_ratio, fast_ratio, limit };

struct SettingOption {
    Setting setting;
    std::string_view flag; // "--mass"
    std::string_view metavar; // "MASS"
    std::string_view help; // the help's description, its lines wrapped
    std::string_view default_text; // as a field shows it: "1 g"
};

// The options in the order the help lists them.
inline constexpr std::array<SettingOption, 7> SETTING_OPTIONS {{
    {Setting::mass, "--mass", "MASS", "the sample's mass with its unit: g, mg, kg or µg (1 g)", "1 g"},
    {Setting::flux, "--flux", "FLUX", "the thermal neutron flux in n/cm²/s, 1 to 1e16 (1e8)", "1e8"},
    {Setting::time, "--time", "TIME", "the time in the beam with its unit: s, min, h, d or y (1 h)", "1 h"},
    {Setting::rest,
        "--rest",
        "TIMES",
        "the times after the beam to give the activity at, ascending,\n"
        "comma-separated, each with its unit (0,1h,1d,15d)",
        "0, 1 h, 1 d, 15 d"},
    {Setting::cd_ratio,
        "--cd-ratio",
        "R",
        "the cadmium ratio of the beam, for the epithermal part:\n"
        "1 to 1e6, or 0 for none (0)",
        "0"},
    {Setting::fast_ratio,
        "--fast-ratio",
        "R",
        "the thermal over fast flux, for the fast reactions:\n"
        "0.001 to 1e6, or 0 to leave them out (0)",
        "0"},
    {Setting::limit,
        "--limit",
        "ACTIVITY",
        "the activity to give the time to fall below, with its unit:\n"
        "Bq, kBq, MBq, GBq, Ci, mCi, µCi, nCi or pCi (1 nCi)",
        "1 nCi"},
}};

const SettingOption& option_of(Setting s);

// Reads `text` into the setting of `settings`, or says in one line naming
// the option's flag what is wrong and what to give. Masses, times and the
// limit need their unit (a bare 0 rest time excepted).
base::Result<base::Done, std::string> read_setting(Setting s, std::string_view text, Settings& settings);

} // namespace activation
