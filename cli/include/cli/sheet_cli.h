#pragma once

// tabula-sheet: prints element sheets as UTF-8 text on standard output.

#include "base/result.h"

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Exit statuses of tabula-sheet.
inline constexpr int SHEET_CLI_OK = 0;
inline constexpr int SHEET_CLI_WRITE_FAILED = 1;
inline constexpr int SHEET_CLI_BAD_USAGE = 2;

// The Z (1 to 103) that an ELEMENT argument names: a symbol in any letter
// case, a stored name or an English name in any letter case and with or
// without accents (a name in parentheses also without them), or an atomic
// number written as decimal digits only (no sign, no blanks; leading zeros are
// allowed). Nothing for anything else, deuterium included. Reads the filled
// element store.
std::optional<int> element_from_argument(std::string_view argument);

enum class SheetMode { sheets, table, help, version };

// What the arguments ask for: the sheets of these elements in this order
// (--all gives all 103), the whole table (as CSV with --csv), the help or
// the version.
struct SheetOptions {
    SheetMode mode = SheetMode::sheets;
    std::vector<int> elements;
    bool csv = false;
};

// The options of tabula-sheet's arguments (the program name left out), or
// the text for standard error that says why they are bad: one line, or the
// usage for no arguments at all. Reads the filled element store.
base::Result<SheetOptions, std::string> parse_sheet_options(std::span<const std::string_view> args);

// Prints what the options ask for and returns the exit status: SHEET_CLI_OK,
// or SHEET_CLI_WRITE_FAILED with one line on err when out fails.
int run_sheet_options(const SheetOptions& options, std::ostream& out, std::ostream& err);

// Runs tabula-sheet on its arguments (the program name left out) and returns
// the exit status. Every argument is checked before anything is printed: a
// bad one gives one line on err, nothing on out and SHEET_CLI_BAD_USAGE.
// Expects the element store to be filled.
int run_tabula_sheet(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
