/*
 * Keeps one table of the command line's options, each with the parts of the program that read it,
 * the kind of value it takes and whether it starts a part, and words error messages from it. The
 * table is built on first use and only read afterwards. part_entries filters it for the options
 * that start a part, and closest_option searches it for a likely slip of typing. misplaced_option
 * looks up a refused name and says where it belongs, or turns to closest_option when no row has
 * that name.
 */
#include "cli/option_table.h"

#include "arguments.h"

#include "activation/settings.h"
#include "input/option_ranges.h"
#include "reports/report.h"
#include "table/views.h"

#include <algorithm>
#include <array>

namespace {

// The parts that read an option are joined with | into one mask, which works only while each
// CliPart enumerator has a bit of its own.
constexpr unsigned bit(CliPart part)
{
    return static_cast<unsigned>(part);
}

constexpr unsigned SHEET = bit(CliPart::sheet);
constexpr unsigned SVG = bit(CliPart::svg);
constexpr unsigned ISOTOPES = bit(CliPart::isotopes);
constexpr unsigned MATERIAL = bit(CliPart::material);
constexpr unsigned ACTIVATION = bit(CliPart::activation);

std::vector<std::string> view_choices()
{
    std::vector<std::string> names;
    for (TableView view : all_table_views)
        names.emplace_back(view_info(view).name);
    names.emplace_back(view_info(TableView::mu).name);
    return names;
}

// Row order shows: messages list options in it, and between equally good suggestions the earlier
// row wins. A flag may have several rows when its value differs by part, as --svg takes a view in
// one and nothing in the other.
std::vector<CliOption> make_table()
{
    std::vector<CliOption> table {
        {"--all", SHEET, CliValue::none},
        {"--table", SHEET, CliValue::none},
        {"--csv", SHEET | ISOTOPES | MATERIAL | ACTIVATION, CliValue::none},
        {"--svg", SVG, CliValue::choice, true, view_choices()},
        {"--svg", MATERIAL, CliValue::none},
        {"--width", SVG, CliValue::number},
        {"--height", SVG, CliValue::number},
        {"--isotopes", ISOTOPES, CliValue::element, true},
        {"--material", MATERIAL, CliValue::formula, true},
    };
    for (const material::OptionRange& option : material::OPTION_RANGES)
        table.push_back({option.flag, MATERIAL, CliValue::number});
    const std::vector<CliOption> rest {
        {"--energy", SVG | MATERIAL, CliValue::energy},
        {"--protein", MATERIAL, CliValue::text, true},
        {"--dna", MATERIAL, CliValue::text, true},
        {"--rna", MATERIAL, CliValue::text, true},
        {"--fasta", MATERIAL, CliValue::file, true},
        {"--kind", MATERIAL, CliValue::choice, false, {"protein", "dna", "rna"}},
        {"--buffer", MATERIAL, CliValue::text},
        {"--layer", MATERIAL, CliValue::text},
        {"--container", MATERIAL, CliValue::text},
        {"--plot", MATERIAL, CliValue::choice, false, {"neutron", "xray", "contrast"}},
        {"--range", MATERIAL, CliValue::text},
        {"--columns", MATERIAL, CliValue::key_paths},
        {"--model", MATERIAL, CliValue::choice, false, {"free-atom", "ncrystal"}},
        {"--activation", ACTIVATION, CliValue::formula, true},
        {"--json", ISOTOPES | MATERIAL | ACTIVATION, CliValue::none},
        {"--help", SHEET | MATERIAL | ACTIVATION, CliValue::none},
        {"-h", SHEET, CliValue::none},
        {"--version", SHEET, CliValue::none},
        {"-V", SHEET, CliValue::none},
    };
    table.insert(table.end(), rest.begin(), rest.end());
    // The flux and the two ratios are bare numbers; the other settings stay text because they
    // carry units or lists, such as 0,1h,1d.
    for (const activation::SettingOption& option : activation::SETTING_OPTIONS)
        table.push_back({option.flag,
            ACTIVATION,
            option.setting == activation::Setting::flux || option.setting == activation::Setting::cd_ratio
                    || option.setting == activation::Setting::fast_ratio
                ? CliValue::number
                : CliValue::text});
    return table;
}

// The optimal string alignment distance: insertions, deletions,
// substitutions and swaps of two neighbours, the slips of typing.
std::size_t edit_distance(std::string_view a, std::string_view b)
{
    // d[i][j] is the distance between the first i characters of a and the first j of b, so row 0
    // and column 0 cost one step per character.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap counts as one slip instead of two substitutions: for plto against plot, the
            // last cell takes d[2][2] + 1 = 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// "a, b or c".
std::string joined(const std::vector<std::string_view>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined by "or" and those before it by commas, so two names read "a or
        // b".
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

} // namespace

std::span<const CliOption> cli_options()
{
    // Built once and kept until the program ends, so the span and the flags that callers take from
    // it stay valid.
    static const std::vector<CliOption> table = make_table();
    return table;
}

std::string part_entries(CliPart part)
{
    std::vector<std::string_view> names;
    for (const CliOption& option : cli_options())
        if (option.starts_part && option.in(part))
            names.push_back(option.flag);
    return joined(names);
}

std::string_view closest_option(std::string_view name, CliPart part)
{
    // A long option written with one dash (-material) is the same slip.
    const std::size_t dashes = name.starts_with("--") ? 2 : 1;
    // At least three characters are needed either way, so -x and a bare -- get no suggestion.
    if (!name.starts_with('-') || name.size() < dashes + (dashes == 1 ? 2 : 1))
        return {};
    const std::string_view body = name.substr(dashes);
    // One slip in a short name, two in a longer one: beyond that a
    // suggestion is more often wrong than right.
    const std::size_t limit = std::clamp<std::size_t>(body.size() / 3, 1, 2);
    std::string_view best;
    std::size_t best_distance = limit + 1;
    bool best_in_part = false;
    std::string_view only_prefixed;
    std::size_t prefixed = 0;
    for (const CliOption& option : cli_options()) {
        // Passes over the one-letter options, and over a second row of the flag that already
        // leads.
        if (!option.flag.starts_with("--") || option.flag == best)
            continue;
        const std::size_t distance = edit_distance(body, option.flag.substr(2));
        const bool in_part = option.in(part);
        // A tie goes to an option of the current part, otherwise to the earlier row: --xna is one
        // slip from both --dna and --rna, and --dna comes first.
        if (distance <= limit
            && (distance < best_distance || (distance == best_distance && in_part && !best_in_part))) {
            best = option.flag;
            best_distance = distance;
            best_in_part = in_part;
        }
        // Counts the distinct flags that begin with the whole name, whatever their distance; --iso
        // finds --isotopes this way although five letters are missing. Comparing with
        // only_prefixed keeps the two --svg rows from counting twice.
        if (body.size() >= 3 && option.flag.substr(2).starts_with(body) && option.flag != only_prefixed) {
            only_prefixed = option.flag;
            ++prefixed;
        }
    }
    // A name cut short is the likelier slip where one option starts so.
    return prefixed == 1 ? only_prefixed : best;
}

std::string misplaced_option(std::string_view name, CliPart part, std::string_view given)
{
    // The parts that read the option, and the options that start them.
    unsigned homes = 0;
    // Gathers the parts of all rows with this name, so --svg yields both the SVG and the material
    // part.
    for (const CliOption& option : cli_options())
        if (option.flag == name)
            homes |= option.parts;
    if (homes != 0) {
        std::vector<std::string_view> entries;
        for (const CliOption& option : cli_options())
            if (option.starts_part && (option.parts & homes) != 0)
                entries.push_back(option.flag);
        const std::string here = part == CliPart::sheet ? std::string() : std::string(given);
        // No entry means that no flag starts a part reading this option, as with --all, which
        // belongs to the plain element sheets.
        if (entries.empty())
            return std::string(name) + " does not go with " + here + ": it is for the element sheets alone";
        if (here.empty())
            return std::string(name) + " needs " + joined(entries);
        // With --material given, --width reads "--width does not go with --material: it needs
        // --svg".
        return std::string(name) + " does not go with " + here + ": it needs " + joined(entries);
    }
    std::string text = "unknown option " + quoted(name);
    const std::string_view closest = closest_option(name, part);
    if (!closest.empty())
        text += ": did you mean " + std::string(closest) + "?";
    text += part == CliPart::material ? " (tabula-sheet --material --help lists the options)"
        : part == CliPart::activation ? " (tabula-sheet --activation --help lists the options)"
                                      : " (tabula-sheet --help lists the options)";
    return text;
}
