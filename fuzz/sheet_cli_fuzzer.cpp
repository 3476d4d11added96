// tabula-sheet's argument handling on arbitrary argument lists: each NUL
// byte of the input ends an argument, as on a command line, and so does the
// end of the input (an empty input is no argument at all, "\0" is one empty
// argument). Whatever they are, the run ends
// in one of two ways: status 0 with the output on stdout and nothing on
// stderr, or status 2 with nothing on stdout and one line on stderr (the
// usage text when no ELEMENT is given). Where no argument looks like an
// option, the outcome is also worked out here: every argument names an
// element, and then exactly their sheets are printed, or the run fails.

#include "base/ansi_text.h"
#include "cli/sheet_cli.h"
#include "data/fill_units.h"
#include "sheet/sheet_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t max_arguments = 24;

[[noreturn]] void fail(const std::string& what, const std::vector<std::string>& args)
{
    std::string shown;
    for (const std::string& a : args) {
        shown += " '";
        for (char c : a)
            shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
        shown += "'";
    }
    std::fprintf(stderr, "sheet_cli_fuzzer: tabula-sheet%s: %s\n", shown.c_str(), what.c_str());
    std::abort();
}

bool is_utf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (n == 4 || (n == 1 && c < 0xC2) || i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2)
                return false;
        i += n + 1;
    }
    return true;
}

// An atomic number written as plain digits: its value when it is 1 to 103.
std::optional<int> plain_number(std::string_view a)
{
    if (a.empty() || a.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    if (a.empty() || a.size() > 3)
        return std::nullopt;
    const int z = std::stoi(std::string(a));
    return z <= 103 ? std::optional<int>(z) : std::nullopt;
}

std::string sheets_of(const std::vector<int>& zs)
{
    std::string text;
    for (std::size_t i = 0; i < zs.size(); ++i) {
        if (i > 0)
            text += '\n';
        for (const AnsiText& line : element_sheet_lines(element_record(zs[i])))
            text += to_utf8(line.view().trimmed()) + '\n';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fill_element_store();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t nul = rest.find('\0');
        args.emplace_back(rest.substr(0, nul));
        rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
    }
    if (args.size() > max_arguments)
        return -1;
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    const int status = run_tabula_sheet(views, out, err);
    const std::string o = out.str(), e = err.str();

    if (status == SHEET_CLI_OK) {
        if (o.empty() || !e.empty())
            fail("status 0 with " + std::to_string(o.size()) + " bytes on stdout and '" + e + "' on stderr", args);
        if (!is_utf8(o))
            fail("stdout is not UTF-8", args);
    } else if (status == SHEET_CLI_BAD_USAGE) {
        if (!o.empty())
            fail("status 2 with " + std::to_string(o.size()) + " bytes on stdout", args);
        const bool no_element = args.empty() || (args.size() == 1 && args[0] == "--");
        if (no_element) {
            if (e.rfind("Usage: tabula-sheet ELEMENT...\n", 0) != 0)
                fail("no ELEMENT, and stderr is not the usage: '" + e + "'", args);
        } else if (e.empty() || e.back() != '\n' || e.find('\n') != e.size() - 1) {
            fail("status 2 with stderr not one line: '" + e + "'", args);
        }
    } else {
        fail("status " + std::to_string(status), args);
    }

    // Without anything that looks like an option every argument is an
    // ELEMENT: all of them resolve and their sheets are printed, or status 2.
    bool plain = !args.empty();
    std::vector<int> zs;
    for (const std::string& a : args) {
        if (!a.empty() && a[0] == '-') {
            plain = false;
            break;
        }
        std::optional<int> z = element_from_argument(a);
        if (z && (*z < 1 || *z > 103))
            fail("element_from_argument gave " + std::to_string(*z), args);
        std::optional<int> number = plain_number(a);
        if (a.find_first_not_of("0123456789") == std::string::npos && z != number)
            fail("element_from_argument('" + a + "') disagrees with the digits", args);
        if (z)
            zs.push_back(*z);
    }
    if (plain) {
        const bool all_named = zs.size() == args.size();
        if (status != (all_named ? SHEET_CLI_OK : SHEET_CLI_BAD_USAGE))
            fail("status " + std::to_string(status) + " though " + (all_named ? "every" : "not every")
                    + " argument names an element",
                args);
        if (all_named && o != sheets_of(zs))
            fail("stdout is not the sheets of the elements named", args);
    }
    return 0;
}
