/*
 * Turns a sequence text into a chain or an error, and an error into one printable line. The text
 * goes line by line into a Tally, which counts bytes and notes places; its finish then decides the
 * outcome.
 */
#include "biomolecules/sequence.h"

#include "tally.h"

namespace biomolecules {

std::string describe(const SequenceError& error)
{
    std::string text = "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": ";
    text += error.message;
    if (!error.fix.empty())
        text += " (" + error.fix + ")";
    return text;
}

ChainReading read_sequence(std::string_view text, SequenceKind kind)
{
    detail::Tally tally;
    std::int64_t line = 1;
    while (!tally.stopped()) {
        std::size_t end = text.find('\n');
        tally.begin_line(line);
        tally.add(text.substr(0, end));
        // The last line has no break after it. "ACG\n" gives a second, empty line, which counts
        // nothing.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
        ++line;
    }
    SequenceError empty {SequenceErrorKind::empty_sequence,
        1,
        1,
        {},
        "the " + std::string(kind_name(kind)) + " sequence has no residue",
        "write at least one one-letter residue code"};
    return tally.finish(kind, std::move(empty));
}

} // namespace biomolecules
