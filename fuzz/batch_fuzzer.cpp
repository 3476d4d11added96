// A batch, as `tabula-sheet --material -` reads standard input: the line
// splitter (long lines, CR, a last line without its end, blank and comment
// lines) and each line's formula and density, as a table or as JSON lines
// (the first byte picks). Every message on standard error is one clean line
// naming its line; every row has its thirteen cells and a line number that
// rises and is one of the input's lines; every JSON line parses; the status
// is 0, or 2 when a line was bad.

#include "fuzz_checks.h"
#include "json_reader.h"

#include "cli/material_cli.h"
#include "data/fill_units.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view input)
{
    fuzz_checks::fail("batch_fuzzer", what, input);
}

std::size_t line_count(std::string_view input)
{
    std::size_t lines = 0;
    for (char c : input)
        lines += c == '\n';
    return lines + (!input.empty() && input.back() != '\n');
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fill_element_store();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    const bool json = data[0] & 1;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string_view> args {"--material", "-"};
    if (json)
        args.push_back("--json");
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = run_material(args, in, out, err);
    const std::string rows = out.str(), messages = err.str();
    if (status != 0 && status != 2)
        fail("status " + std::to_string(status), input);
    if (!fuzz_checks::clean_lines(messages))
        fail("standard error is not clean lines: " + messages, input);
    if (status == 2 && messages.empty())
        fail("status 2 with nothing said", input);
    const std::size_t lines = line_count(input);
    std::size_t last = 0;
    bool header = !json;
    for (std::size_t start = 0; start < rows.size();) {
        const std::size_t end = rows.find('\n', start);
        if (end == std::string::npos)
            fail("the output does not end a row", input);
        const std::string_view row(rows.data() + start, end - start);
        start = end + 1;
        if (header) {
            header = false;
            continue;
        }
        std::size_t line = 0;
        if (json) {
            const auto doc = json::parse(row);
            if (!doc || !fuzz_checks::clean_text(row))
                fail("a JSON line does not parse or is not clean UTF-8: " + std::string(row), input);
            const json::Value& number = (*doc)["line"];
            if (!number.is_number())
                fail("a JSON line without its line: " + std::string(row), input);
            line = static_cast<std::size_t>(number.number());
        } else {
            std::size_t tabs = 0;
            for (char c : row)
                tabs += c == '\t';
            if (tabs != 12 || !fuzz_checks::clean_text(row, true))
                fail("a row is not thirteen clean cells: " + std::string(row), input);
            line = std::stoul(std::string(row.substr(0, row.find('\t'))));
        }
        if (line <= last || line > lines)
            fail("a row's line " + std::to_string(line) + " after " + std::to_string(last) + " of "
                    + std::to_string(lines),
                input);
        last = line;
    }
    return 0;
}
