/*
 * Writes the bash and zsh completion scripts as text, built from the table behind cli_options() so
 * that they offer the options the table holds. Helpers reduce the table to word lists, the flags
 * of a part and shell patterns, and bash_value and zsh_action turn an option's kind of value into
 * shell code. Both scripts work in the same order: shared lists and functions, then a scan of the
 * words typed to find the part in force, then that part's flags and values. The rule for which
 * part wins is written out in each script, so a change to it must be made in both.
 */
#include "cli/completion.h"

#include "cli/option_table.h"

#include "input/element_values.h"
#include "input/xray_energies.h"
#include "reports/report.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int LAST_Z = 103;

// Sets the order of the branches written for each part, not which part wins. A part left out here
// gets no branch for its flags in either script.
constexpr std::array<CliPart, 5> parts {
    CliPart::sheet, CliPart::svg, CliPart::isotopes, CliPart::material, CliPart::activation};

// The names are written into the scripts both as values of $part and, for all but the sheet, as
// shell variables such as material=1. They must therefore be valid shell names and match those in
// the fixed script text.
std::string_view part_name(CliPart part)
{
    switch (part) {
    case CliPart::sheet:
        return "sheet";
    case CliPart::svg:
        return "svg";
    case CliPart::isotopes:
        return "isotopes";
    case CliPart::material:
        return "material";
    case CliPart::activation:
        return "activation";
    }
    return "";
}

// The separator goes in once there is text before it: "a" and "b" with '|' give a|b, and an empty
// list gives an empty string. Words are not escaped, so they must hold no spaces or single quotes,
// which would split a word or end the shell's quoting.
std::string words(const std::vector<std::string>& list, char separator = ' ')
{
    std::string text;
    for (const std::string& word : list) {
        if (!text.empty())
            text += separator;
        text += word;
    }
    return text;
}

std::vector<std::string> element_symbols()
{
    std::vector<std::string> symbols;
    for (int z = 1; z <= LAST_Z; ++z)
        symbols.emplace_back(material::symbol_of({z, 0}));
    return symbols;
}

std::vector<std::string> line_names()
{
    std::vector<std::string> names;
    for (std::string_view name : material::emission_line_names())
        names.emplace_back(name);
    return names;
}

// The options offered in a part: its own, and from the sheets (the part
// before any other is chosen) also those that choose another part.
std::vector<std::string> flags_of(CliPart part)
{
    std::vector<std::string> flags;
    // Flags of a single hyphen are left out of what is offered, and a flag with several rows is
    // offered once.
    for (const CliOption& option : cli_options())
        if ((option.in(part) || (part == CliPart::sheet && option.starts_part)) && option.flag.starts_with("--")
            && std::find(flags.begin(), flags.end(), option.flag) == flags.end())
            flags.emplace_back(option.flag);
    return flags;
}

// The distinct flags that take a value in some part, in the table's order.
std::vector<std::string_view> flags_with_values()
{
    std::vector<std::string_view> flags;
    for (const CliOption& option : cli_options())
        if (option.value != CliValue::none && std::find(flags.begin(), flags.end(), option.flag) == flags.end())
            flags.push_back(option.flag);
    return flags;
}

// The options that choose a part, as a shell's case pattern.
std::string entry_pattern(CliPart part)
{
    std::vector<std::string> flags;
    // Single-hyphen spellings are kept here, unlike in flags_of, because the script must recognise
    // them when typed. Each part asked for needs at least one such row: an empty pattern before
    // the ')' would be a shell syntax error.
    for (const CliOption& option : cli_options())
        if (option.starts_part && option.in(part))
            flags.emplace_back(option.flag);
    return words(flags, '|');
}

// --- bash -------------------------------------------------------------------

std::string bash_value(const CliOption& option)
{
    // Each result ends in return, so that a flag's value is never also completed as a flag or an
    // element. For a number or free text that return is all, and nothing is suggested. "$cur" is
    // written unexpanded, for the shell to fill in at completion time.
    switch (option.value) {
    case CliValue::none:
    case CliValue::number:
    case CliValue::text:
        return "return";
    case CliValue::choice:
        return "COMPREPLY=($(compgen -W '" + words(option.choices) + "' -- \"$cur\")); return";
    case CliValue::energy:
        return "_tabula_sheet_energy; return";
    case CliValue::element:
        return "COMPREPLY=($(compgen -W \"$_tabula_sheet_elements\" -- \"$cur\")); return";
    case CliValue::file:
        return "_tabula_sheet_files; return";
    case CliValue::formula:
        return "COMPREPLY=($(compgen -W '-' -- \"$cur\")); return";
    case CliValue::key_paths:
        return "_tabula_sheet_list '" + words(material::json_key_paths()) + "'; return";
    }
    return "return";
}

} // namespace

std::string bash_completion()
{
    std::string s = "# bash completion for tabula-sheet, written by tabula-sheet-completion from\n"
                    "# the program's table of options (cli/option_table.cpp): edit that, not this.\n\n";
    s += "_tabula_sheet_elements='" + words(element_symbols()) + "'\n";
    s += "_tabula_sheet_lines='" + words(line_names()) + "'\n\n";
    // For "Cu-K", the energy function matches "K" against the line names and puts "Cu-" back
    // before each candidate; for "Cu" it adds a hyphen and suppresses the space, so that a line
    // can follow. The list function does the same with commas: from "a,b" it keeps "a," and
    // completes "b". The scan for the part stops before the word under the cursor.
    s += R"(# An element's symbol and a hyphen, then the element's lines: Cu-Ka1.
_tabula_sheet_energy()
{
    if [[ $cur == [A-Z]*-* ]]; then
        COMPREPLY=($(compgen -P "${cur%%-*}-" -W "$_tabula_sheet_lines" -- "${cur#*-}"))
    elif [[ $cur == [A-Za-z]* ]]; then
        COMPREPLY=($(compgen -S - -W "$_tabula_sheet_elements" -- "$cur"))
        compopt -o nospace 2>/dev/null
    fi
}

_tabula_sheet_files()
{
    if declare -F _filedir >/dev/null; then
        _filedir
    else
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

# A list separated by commas: the words already written stay.
_tabula_sheet_list()
{
    local done=
    [[ $cur == *,* ]] && done=${cur%,*},
    COMPREPLY=($(compgen -P "$done" -W "$1" -- "${cur##*,}"))
    compopt -o nospace 2>/dev/null
}

_tabula_sheet()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev= part=sheet word i ended=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # bash splits --option=value at the '=': complete the value.
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    # The part is chosen as the program chooses it: the calculator first,
    # then the isotopes, then the SVG picture.
    local material= activation= isotopes= svg=
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        [[ $word == -- ]] && { ended=1; break; }
        case $word in
)";
    // Each pattern sets a variable of its own, so the order here decides nothing. The chain of
    // tests after the loop does: with both an svg and a material option typed, the part is
    // material.
    for (CliPart part : {CliPart::material, CliPart::activation, CliPart::isotopes, CliPart::svg})
        s += "        " + entry_pattern(part) + ") " + std::string(part_name(part)) + "=1 ;;\n";
    // The test for "--" comes before the look at $prev, so a word after it is completed as an
    // element even if the one before looks like a flag.
    s += R"(        esac
    done
    if [[ $material ]]; then part=material; elif [[ $activation ]]; then part=activation; elif [[ $isotopes ]]; then part=isotopes; elif [[ $svg ]]; then part=svg; fi
    if [[ $ended ]]; then
        COMPREPLY=($(compgen -W "$_tabula_sheet_elements" -- "$cur"))
        return
    fi

    case $prev in
)";
    // One branch for the flags whose values are completed alike.
    std::vector<std::pair<std::vector<std::string>, std::string>> branches;
    for (std::string_view flag : flags_with_values()) {
        // One inner case for each row of this flag that takes a value. In a part that no row
        // covers, none of them matches and the script goes on to the flags or elements below.
        std::string body;
        for (const CliOption& option : cli_options()) {
            // A flag in this part (--svg with a curve) completes as any word.
            if (option.flag != flag || option.value == CliValue::none)
                continue;
            std::vector<std::string> names;
            for (CliPart part : parts)
                if (option.in(part))
                    names.emplace_back(part_name(part));
            body += "        case $part in " + words(names, '|') + ") " + bash_value(option) + " ;; esac\n";
        }
        // Bodies are compared as text. Two flags with the same parts and the same completion give
        // equal text and share one branch, "--a|--b)", at the place of the first.
        auto same = std::find_if(branches.begin(), branches.end(), [&](const auto& b) { return b.second == body; });
        if (same == branches.end())
            branches.push_back({{std::string(flag)}, body});
        else
            same->first.emplace_back(flag);
    }
    for (const auto& [flags, body] : branches)
        s += "    " + words(flags, '|') + ")\n" + body + "        ;;\n";
    // Reached when no value was completed above. A word that starts with a hyphen gets the part's
    // flags; any other word gets element symbols, and that in the sheet part alone.
    s += R"(    esac

    if [[ $cur == -* ]]; then
        case $part in
)";
    for (CliPart part : parts)
        s += "        " + std::string(part_name(part)) + ") COMPREPLY=($(compgen -W '" + words(flags_of(part))
            + "' -- \"$cur\")) ;;\n";
    s += R"(        esac
    elif [[ $part == sheet ]]; then
        COMPREPLY=($(compgen -W "$_tabula_sheet_elements" -- "$cur"))
    fi
}
complete -F _tabula_sheet tabula-sheet
)";
    return s;
}

namespace {

// --- zsh --------------------------------------------------------------------

std::string zsh_action(const CliOption& option)
{
    // The text follows the flag in an _arguments pattern as a message and an action. An empty
    // result means the flag takes no value, while a lone space as action shows the message and
    // offers no candidates.
    switch (option.value) {
    case CliValue::none:
        return "";
    case CliValue::number:
        return ":number: ";
    case CliValue::text:
        return ":text: ";
    case CliValue::choice:
        return ":value:(" + words(option.choices) + ")";
    case CliValue::energy:
        return ":energy:_tabula_sheet_energy";
    case CliValue::element:
        return ":element:(" + words(element_symbols()) + ")";
    case CliValue::file:
        return ":file:_files";
    case CliValue::formula:
        return ":formula:(-)";
    case CliValue::key_paths:
        return ":key paths:_tabula_sheet_columns";
    }
    return "";
}

// The part's _arguments patterns, one a line, continued by backslashes.
std::string zsh_patterns(CliPart part)
{
    std::vector<std::string> patterns;
    // Flags already written for this part, so that a second row with the same flag adds no second
    // pattern.
    std::vector<std::string_view> seen;
    for (const CliOption& option : cli_options()) {
        // In the sheets' part the options that choose another part are
        // offered with their own values.
        const bool offered = option.in(part) || (part == CliPart::sheet && option.starts_part);
        if (!offered || std::find(seen.begin(), seen.end(), option.flag) != seen.end())
            continue;
        // An option in several rows (--svg) takes this part's row.
        if (!option.in(part) && std::any_of(cli_options().begin(), cli_options().end(), [&](const CliOption& other) {
                return other.flag == option.flag && other.in(part);
            }))
            continue;
        seen.push_back(option.flag);
        const bool takes_value = option.value != CliValue::none;
        // The '*' lets the option be given again. The '=' after a long flag accepts its value
        // after '=' or as the next word, so --x with a number becomes '*--x=:number: '; a short
        // flag takes the next word.
        patterns.push_back("'*" + std::string(option.flag) + (takes_value && option.flag.starts_with("--") ? "=" : "")
            + zsh_action(option) + "'");
    }
    if (part == CliPart::sheet)
        patterns.push_back("'*:element:(" + words(element_symbols()) + ")'");
    std::string text;
    // The backslash goes before each pattern, not after it, so the last line has none and the
    // command ends there.
    for (const std::string& pattern : patterns)
        text += " \\\n            " + pattern;
    return text + "\n";
}

} // namespace

std::string zsh_completion()
{
    const std::string key_paths = words(material::json_key_paths());
    // The #compdef line must stay first, since zsh's completion system looks for it there to tie
    // the file to the command.
    std::string s = "#compdef tabula-sheet\n"
                    "# zsh completion for tabula-sheet, written by tabula-sheet-completion from\n"
                    "# the program's table of options (cli/option_table.cpp): edit that, not this.\n\n";
    // Arrays rather than strings, because compadd -a takes an array's name. Though local, they are
    // visible to the functions below, which run while this one is still active.
    s += "local -a _tabula_sheet_elements=(" + words(element_symbols()) + ")\n";
    s += "local -a _tabula_sheet_lines=(" + words(line_names()) + ")\n";
    s += "local -a _tabula_sheet_key_paths=(" + key_paths + ")\n\n";
    // compset -P sets the part already typed aside, so "Cu-K" is matched as "K" against the line
    // names. The scan starts at word 2, past the program's name, and cuts each word at its '=', so
    // that --activation=Co still matches its flag.
    s += R"(# An element's symbol and a hyphen, then the element's lines: Cu-Ka1.
_tabula_sheet_energy()
{
    if [[ $PREFIX == [A-Z]*-* ]]; then
        compset -P '*-'
        compadd -a _tabula_sheet_lines
    elif [[ $PREFIX == [A-Za-z]* || -z $PREFIX ]]; then
        compadd -S - -a _tabula_sheet_elements
    fi
}

# The JSON's key paths, separated by commas.
_tabula_sheet_columns()
{
    compset -P '*,'
    compadd -S , -q -a _tabula_sheet_key_paths
}

local word part=sheet material= activation= isotopes= svg=
for word in ${words[2,CURRENT-1]}; do
    [[ $word == -- ]] && break
    case ${word%%=*} in
)";
    for (CliPart part : {CliPart::material, CliPart::activation, CliPart::isotopes, CliPart::svg})
        s += "    " + entry_pattern(part) + ") " + std::string(part_name(part)) + "=1 ;;\n";
    // The same order of precedence as in the bash script: material, activation, isotopes, svg, and
    // the sheet when none was given.
    s += R"(    esac
done
if [[ -n $material ]]; then part=material; elif [[ -n $activation ]]; then part=activation; elif [[ -n $isotopes ]]; then part=isotopes; elif [[ -n $svg ]]; then part=svg; fi

case $part in
)";
    // Only the branch of the part in force calls _arguments, so the other parts' options are not
    // offered. With -S, no options are completed after "--".
    for (CliPart part : parts)
        s += "    " + std::string(part_name(part)) + ")\n        _arguments -S" + zsh_patterns(part) + "        ;;\n";
    s += "esac\n";
    return s;
}
