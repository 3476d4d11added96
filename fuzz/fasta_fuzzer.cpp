// The sequence and FASTA readers on arbitrary input. The first byte picks the
// kind (given or guessed); the rest is read as FASTA from the text and from a
// stream, and as one sequence. Whatever it is: the stream gives the records
// the text gives, every error's line and column lie inside the input and it
// says what to write, and a chain's counts are finite and not negative.

#include "biomolecules/fasta.h"
#include "biomolecules/sequence.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fasta_fuzzer: %s\n", what);
    std::abort();
}

std::int64_t count_lines(std::string_view text)
{
    std::int64_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

void check(const biomolecules::ChainReading& reading, std::int64_t lines, std::size_t size)
{
    if (!reading) {
        const biomolecules::SequenceError& error = reading.error();
        if (error.line < 1 || error.line > lines || error.column < 1
            || error.column > static_cast<std::int64_t>(size) + 1)
            fail("an error outside the input");
        if (error.message.empty() || error.fix.empty())
            fail("an error without its message or fix");
        return;
    }
    const auto& c = reading->composition;
    for (double n : {c.carbon, c.hydrogen, c.exchangeable_hydrogen, c.nitrogen, c.oxygen, c.volume_A3})
        if (!std::isfinite(n) || n < 0)
            fail("a count that is negative or not finite");
    if (reading->residues < 1)
        fail("a chain without residues");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::optional<biomolecules::SequenceKind> kind;
    if (data[0] % 4 != 3)
        kind = static_cast<biomolecules::SequenceKind>(data[0] % 4);
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::int64_t lines = count_lines(text);

    biomolecules::FastaOptions options {.kind = kind, .max_header_bytes = 16};
    std::vector<biomolecules::FastaRecord> whole = biomolecules::read_fasta(text, options);
    std::istringstream stream {std::string(text)};
    biomolecules::FastaReader reader(stream, options);
    for (const biomolecules::FastaRecord& record : whole) {
        std::optional<biomolecules::FastaRecord> streamed = reader.next();
        if (!streamed || streamed->line != record.line || streamed->name != record.name
            || streamed->chain.ok() != record.chain.ok())
            fail("the stream and the text differ");
        if (record.name.size() > 16 || record.line < 1 || record.line > lines)
            fail("a record's header or line out of bounds");
        check(record.chain, lines, text.size());
    }
    if (reader.next())
        fail("the stream has more records than the text");

    check(biomolecules::read_sequence(text, kind.value_or(biomolecules::SequenceKind::protein)), lines, text.size());
    return 0;
}
