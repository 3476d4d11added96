#include "input/batch_line.h"

#include "base/trim.h"
#include "input/numbers.h"
#include "input/option_ranges.h"

#include <string>

namespace material {

Result<BatchLine> parse_batch_line(std::string_view text)
{
    // Filled in place: a BatchLine built apart and then copied into the
    // result costs a stall on every line of a batch.
    Result<BatchLine> line {std::in_place};
    BatchLine& result = line.value();
    const std::string_view ended = base::trim_end(text, base::LINE_BLANKS);
    // A CR inside the line: the file's lines end in CR alone, and what looks
    // like one line is several. Said as such, not as the fault it makes
    // ("the count 2.2 counts nothing").
    if (const std::size_t cr = ended.find('\r'); cr != std::string_view::npos)
        return Error {characters(text.substr(0, cr)) + 1,
            "a carriage return (CR) inside the line: its lines end in CR alone, as old Mac files' do; convert them "
            "to LF (tr '\\r' '\\n')"};
    const std::string_view body = base::trim_start(ended, base::LINE_BLANKS);
    if (body.empty() || body.front() == '#') {
        result.skip = true;
        return line;
    }
    const auto start = static_cast<std::size_t>(body.data() - text.data());
    std::size_t end = start + body.size();
    // The last word, which may be the density.
    std::size_t word = end;
    while (word > start && !base::is_blank(text[word - 1], base::LINE_BLANKS))
        --word;
    const std::string_view last = text.substr(word, end - word);
    const std::optional<double> number = value_for_range(read_number(last, NumberSyntax::plain));
    if (word > start && number) {
        const double density = *number;
        const std::size_t column = characters(text.substr(0, word)) + 1;
        if (!(density >= option_range(Field::density).lo && density <= option_range(Field::density).hi))
            return Error {column,
                "the density " + std::string(last) + " is out of range: densities go from "
                    + std::string(option_range(Field::density).range),
                Field::density,
                DiagnosticKind::error,
                std::string(option_range(Field::density).range)};
        result.density = density;
        end = start + base::trim_end(text.substr(start, word - start), base::LINE_BLANKS).size();
    }
    result.formula = text.substr(start, end - start);
    result.column_offset = characters(text.substr(0, start));
    return line;
}

} // namespace material
