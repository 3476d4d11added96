#include "xray/emission_line.h"

#include "letters.h"
#include "xray/element_xray.h"
#include "xraylib_loader.h"

#include <array>

namespace xray {
namespace {

struct LineName {
    std::string_view name;
    int macro;
};

// Siegbahn's names of the lines, each to xraylib's macro for it (its header's
// numbering, not data). "Ka" is not here: it is computed from Ka1 and Ka2.
constexpr std::array<LineName, 43> siegbahn_lines {{
    {"Ka1", KA1_LINE},
    {"Ka2", KA2_LINE},
    {"Ka3", KA3_LINE},
    {"Kb1", KB1_LINE},
    {"Kb2", KB2_LINE},
    {"Kb3", KB3_LINE},
    {"Kb4", KB4_LINE},
    {"Kb5", KB5_LINE},
    {"La1", LA1_LINE},
    {"La2", LA2_LINE},
    {"Lb1", LB1_LINE},
    {"Lb2", LB2_LINE},
    {"Lb3", LB3_LINE},
    {"Lb4", LB4_LINE},
    {"Lb5", LB5_LINE},
    {"Lb6", LB6_LINE},
    {"Lb7", LB7_LINE},
    {"Lb9", LB9_LINE},
    {"Lb10", LB10_LINE},
    {"Lb15", LB15_LINE},
    {"Lb17", LB17_LINE},
    {"Lg1", LG1_LINE},
    {"Lg2", LG2_LINE},
    {"Lg3", LG3_LINE},
    {"Lg4", LG4_LINE},
    {"Lg5", LG5_LINE},
    {"Lg6", LG6_LINE},
    {"Lg8", LG8_LINE},
    {"Le", LE_LINE},
    {"Lh", LH_LINE},
    {"Ll", LL_LINE},
    {"Ls", LS_LINE},
    {"Lt", LT_LINE},
    {"Lu", LU_LINE},
    {"Lv", LV_LINE},
    {"Ma1", MA1_LINE},
    {"Ma2", MA2_LINE},
    {"Mb", MB_LINE},
    {"Mg", MG_LINE},
    // IUPAC's names of the two Kα lines and of Lα1, which some sources print.
    {"KL3", KL3_LINE},
    {"KL2", KL2_LINE},
    {"L3M5", L3M5_LINE},
    {"L3M4", L3M4_LINE},
}};

constexpr std::string_view all_names = "Ka, Ka1, Ka2, Ka3, Kb1-Kb5, La1, La2, Lb1-Lb7, Lb9, Lb10, Lb15, Lb17, Lg1-Lg6, "
                                       "Lg8, Le, Lh, Ll, Ls, Lt, Lu, Lv, Ma1, Ma2, Mb, Mg, KL3, KL2, L3M5, L3M4";

std::optional<int> macro_of(std::string_view line)
{
    for (const LineName& known : siegbahn_lines)
        if (known.name == line)
            return known.macro;
    return std::nullopt;
}

std::optional<double> single_line(const detail::XraylibApi& api, int z, int macro)
{
    auto energy = detail::guarded(api, [&](xrl_error** error) { return api.line_energy(z, macro, error); });
    if (energy && *energy > 0)
        return energy;
    return std::nullopt;
}

// The rate-weighted mean of Kα1 and Kα2: Σ E_i R_i / Σ R_i with xraylib's
// RadRate, the fraction of K vacancies that each line fills.
std::optional<double> weighted_k_alpha(const detail::XraylibApi& api, int z)
{
    auto e1 = single_line(api, z, KA1_LINE);
    auto e2 = single_line(api, z, KA2_LINE);
    auto r1 = detail::guarded(api, [&](xrl_error** error) { return api.rad_rate(z, KA1_LINE, error); });
    auto r2 = detail::guarded(api, [&](xrl_error** error) { return api.rad_rate(z, KA2_LINE, error); });
    if (!e1 || !e2 || !r1 || !r2 || !(*r1 + *r2 > 0))
        return std::nullopt;
    return (*e1 * *r1 + *e2 * *r2) / (*r1 + *r2);
}

} // namespace

std::optional<std::string_view> canonical_line_name(std::string_view written)
{
    if (detail::same_letters(written, "Ka"))
        return "Ka";
    for (const LineName& known : siegbahn_lines)
        if (detail::same_letters(known.name, written))
            return known.name;
    return std::nullopt;
}

std::string_view line_names()
{
    return all_names;
}

std::vector<std::string_view> line_name_list()
{
    std::vector<std::string_view> names {"Ka"};
    for (const LineName& known : siegbahn_lines)
        names.push_back(known.name);
    return names;
}

std::optional<double> line_energy_kev(int z, std::string_view line)
{
    const detail::XraylibApi* api = detail::xraylib();
    if (z < 1 || z > MAX_Z || api == nullptr)
        return std::nullopt;
    if (line == "Ka")
        return weighted_k_alpha(*api, z);
    if (auto macro = macro_of(line))
        return single_line(*api, z, *macro);
    return std::nullopt;
}

} // namespace xray
