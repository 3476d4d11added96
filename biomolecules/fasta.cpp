#include "biomolecules/fasta.h"

#include "tally.h"

#include "base/escape.h"
#include "base/trim.h"

#include <cstring>

namespace biomolecules {
namespace {

constexpr std::size_t read_size = 1 << 18;

} // namespace

struct FastaReader::State {
    // What the reader is in the middle of: the start of a line decides what
    // the line is, and the rest of it is read as that.
    enum class Mode { line_start, header, sequence, skip, preamble };

    std::istream* in = nullptr;
    std::string_view window; // the bytes not yet read
    std::string buffer;
    FastaOptions options;
    Mode mode = Mode::line_start;
    std::int64_t line = 0; // the lines begun so far
    std::int64_t preamble_column = 0; // the characters of a line before the first header read so far

    bool pending = false; // a record begun and not yet given out
    FastaRecord record;
    std::string header;
    detail::Tally tally;

    bool refill()
    {
        if (!in)
            return false;
        buffer.resize(read_size);
        // What one read of the stream gives, up to the buffer: a terminal
        // or a pipe gives a few lines at a time, which are worked out at
        // once rather than after a buffer's worth.
        if (std::istream::traits_type::eq_int_type(in->peek(), std::istream::traits_type::eof()))
            return false;
        auto n = static_cast<std::size_t>(in->readsome(buffer.data(), static_cast<std::streamsize>(buffer.size())));
        if (n == 0) {
            in->read(buffer.data(), 1);
            n = static_cast<std::size_t>(in->gcount());
        }
        window = std::string_view(buffer.data(), n);
        return n > 0;
    }

    // The rest of the current line in the window, and whether the line ends
    // there; the window moves past it and its line break.
    std::string_view take_line(bool& ended)
    {
        const void* nl = std::memchr(window.data(), '\n', window.size());
        std::size_t n = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - window.data()) : window.size();
        std::string_view piece = window.substr(0, n);
        ended = nl != nullptr;
        window.remove_prefix(ended ? n + 1 : n);
        return piece;
    }

    void begin(std::int64_t at)
    {
        pending = true;
        record = FastaRecord {};
        record.line = at;
        header.clear();
        tally.reset();
    }

    FastaRecord finish()
    {
        pending = false;
        std::string_view name = base::trim(header, base::WHITE_SPACE);
        record.name = std::string(name);
        record.id = std::string(name.substr(0, std::min(name.size(), name.find_first_of(" \t\v\f"))));
        if (!record.chain)
            return std::move(record);
        // A CR inside the header: the lines end in CR alone, so the whole
        // record, sequence and all, reads as its header.
        if (name.find('\r') != std::string_view::npos) {
            record.chain = SequenceError {SequenceErrorKind::record_without_sequence,
                record.line,
                static_cast<std::int64_t>(name.find('\r')) + 2,
                {},
                "a carriage return (CR) inside the header line: the file's lines end in CR alone, as old Mac files' do",
                "convert them to LF, as tr '\\r' '\\n' does"};
            return std::move(record);
        }
        record.kind_source = options.kind ? KindSource::given : KindSource::guessed;
        record.kind = options.kind ? *options.kind : tally.guess();
        SequenceError empty {SequenceErrorKind::record_without_sequence,
            record.line,
            1,
            {},
            "record " + base::quoted(record.name) + " has no sequence",
            "write its one-letter codes on the lines after its header"};
        record.chain = tally.finish(record.kind, std::move(empty));
        if (record.chain && !options.kind && tally.guess_is_doubtful())
            record.chain->notes.insert(record.chain->notes.begin(),
                "read as " + std::string(kind_name(record.kind))
                    + " from its letters, most of which are also amino acids: give --kind protein if it is a "
                      "protein, --kind "
                    + (record.kind == SequenceKind::rna ? "rna" : "dna") + " to say it is not");
        if (!record.chain && record.chain.error().kind == SequenceErrorKind::unknown_letter)
            record.chain.error().message += " in record " + base::quoted(record.name);
        return std::move(record);
    }

    // Text before the first header: the record in error that stands for it.
    // A byte order mark, invisible in an editor, is named as such.
    void begin_preamble(std::int64_t at, std::int64_t column, bool bom)
    {
        begin(at);
        record.chain = bom ? SequenceError {SequenceErrorKind::text_before_header,
                           at,
                           column,
                           {},
                           "a byte order mark (U+FEFF) before the first header line",
                           "save the file as UTF-8 without one"}
                           : SequenceError {SequenceErrorKind::text_before_header,
                               at,
                               column,
                               {},
                               "text before the first header line",
                               "begin each record with a header line, '>' and its name"};
    }
};

FastaReader::FastaReader(std::istream& in, FastaOptions options)
    : state_(std::make_unique<State>())
{
    state_->in = &in;
    state_->options = options;
}

FastaReader::FastaReader(std::string_view text, FastaOptions options)
    : state_(std::make_unique<State>())
{
    state_->window = text;
    state_->options = options;
}

FastaReader::~FastaReader() = default;

std::optional<FastaRecord> FastaReader::next()
{
    State& s = *state_;
    using Mode = State::Mode;
    for (;;) {
        if (s.window.empty() && !s.refill()) {
            if (s.pending)
                return s.finish();
            return std::nullopt;
        }
        bool ended = false;
        switch (s.mode) {
        case Mode::line_start: {
            char c = s.window.front();
            if (c == '>') {
                // A header ends the record before it; it is read on the next call.
                if (s.pending)
                    return s.finish();
                s.begin(++s.line);
                s.window.remove_prefix(1);
                s.mode = Mode::header;
            } else if (c == ';') {
                ++s.line;
                s.mode = Mode::skip;
            } else if (!s.pending) {
                ++s.line;
                s.preamble_column = 0;
                s.mode = Mode::preamble;
            } else {
                s.tally.begin_line(++s.line);
                s.mode = Mode::sequence;
            }
            break;
        }
        case Mode::header: {
            std::string_view piece = s.take_line(ended);
            std::size_t room = s.options.max_header_bytes - std::min(s.options.max_header_bytes, s.header.size());
            s.header.append(piece.substr(0, std::min(room, piece.size())));
            if (ended)
                s.mode = Mode::line_start;
            break;
        }
        case Mode::sequence:
            s.tally.add(s.take_line(ended));
            if (ended)
                s.mode = Mode::line_start;
            break;
        case Mode::preamble: {
            // Before the first header only blank lines are allowed.
            std::string_view piece = s.take_line(ended);
            // Blanks are one byte each, so up to the first other byte every
            // byte is a column.
            const std::string_view rest = base::trim_start(piece, base::WHITE_SPACE);
            s.preamble_column += static_cast<std::int64_t>(piece.size() - rest.size());
            if (!rest.empty())
                s.begin_preamble(s.line, ++s.preamble_column, s.line == 1 && rest.starts_with("\xEF\xBB\xBF"));
            if (ended)
                s.mode = Mode::line_start;
            else if (s.pending)
                s.mode = Mode::skip;
            break;
        }
        case Mode::skip:
            s.take_line(ended);
            if (ended)
                s.mode = Mode::line_start;
            break;
        }
    }
}

std::vector<FastaRecord> read_fasta(std::string_view text, FastaOptions options)
{
    std::vector<FastaRecord> records;
    FastaReader reader(text, options);
    while (auto record = reader.next())
        records.push_back(std::move(*record));
    return records;
}

SequenceKind guess_kind(std::string_view sequence)
{
    detail::Tally tally;
    tally.add(sequence);
    return tally.guess();
}

std::optional<SequenceKind> kind_from_file_name(std::string_view file_name)
{
    std::size_t dot = file_name.rfind('.');
    if (dot == std::string_view::npos || file_name.find('/', dot) != std::string_view::npos)
        return std::nullopt;
    std::string extension;
    for (char c : file_name.substr(dot + 1))
        extension += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    if (extension == "faa")
        return SequenceKind::protein;
    if (extension == "fna" || extension == "ffn")
        return SequenceKind::dna;
    if (extension == "frn")
        return SequenceKind::rna;
    return std::nullopt;
}

} // namespace biomolecules
