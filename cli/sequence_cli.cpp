/*
 * Runs a protein, DNA or RNA sequence, or the records of a FASTA file, through the material
 * calculation and writes the results. run_sequence picks the path: a flag found in sequence_flags
 * goes to run_one, any other to run_fasta. run_one works out its whole text before writing, while
 * run_fasta reads, calculates and writes record by record and goes on past a bad one. Both end in
 * finish, which settles the exit status. read_sequence_option must have filled the kind and the
 * buffer before the run.
 */
#include "sequence_cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include "arguments.h"
#include "contrast_plot.h"

#include "biomolecules/fasta.h"
#include "biomolecules/sequence.h"
#include "cli/sheet_cli.h"
#include "material/molecule.h"
#include "reports/report.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <variant>

namespace {

using biomolecules::SequenceKind;

struct SequenceFlag {
    std::string_view flag;
    SequenceKind kind;
};
// run_sequence also compares the flags without their two dashes with the values of --kind, so both
// spellings have to stay alike.
constexpr SequenceFlag sequence_flags[]
    = {{"--protein", SequenceKind::protein}, {"--dna", SequenceKind::dna}, {"--rna", SequenceKind::rna}};

// The result of one molecule in the output's form, or the reason there is
// none (a plot whose molecule lacks neutron values).
Parsed<std::string> written(const material::Material& m, const ResultOutput& output)
{
    // A plot takes precedence over JSON, and whatever kind it names, the contrast curve is drawn.
    if (!output.plot.empty())
        return contrast_plot_text(m, output.svg);
    return output.json ? material::json_object(m) : material::text_sheet(m);
}

int finish(std::ostream& out, std::ostream& err, int status)
{
    // Buffered output may fail only when it is flushed, so the stream is tested afterwards. A
    // failed write replaces the status passed in, even one for bad input.
    out.flush();
    if (!out) {
        err << "tabula-sheet: cannot write the result to standard output\n";
        return SHEET_CLI_WRITE_FAILED;
    }
    return status;
}

int run_one(std::string_view flag, SequenceKind kind, std::string_view text, const material::Options& options,
    const ResultOutput& output, std::ostream& out, std::ostream& err)
{
    auto result = material::calculate(text, options, kind);
    if (!result) {
        err << "tabula-sheet: " << flag << ": " << result.error().text() << '\n';
        return SHEET_CLI_BAD_USAGE;
    }
    // The text is complete before the first byte goes out, so a failure here leaves standard
    // output empty.
    const Parsed<std::string> shown = written(result.value(), output);
    if (!shown) {
        err << "tabula-sheet: " << shown.error() << '\n';
        return SHEET_CLI_BAD_USAGE;
    }
    out << *shown;
    return finish(out, err, SHEET_CLI_OK);
}

// Every record, each written as it is read: a proteome's file is never held
// whole. JSON is one object a line, sheets are separated by a blank line.
int run_fasta(std::string_view file, std::optional<SequenceKind> kind, const material::Options& options,
    const ResultOutput& output, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (!output.plot.empty()) {
        err << "tabula-sheet: --plot draws one molecule: give --protein, --dna or --rna, not --fasta\n";
        return SHEET_CLI_BAD_USAGE;
    }
    // Declared outside the branch that opens it, because source and the reader use it until the
    // end of the function.
    std::ifstream opened;
    std::istream* source = &in;
    if (file != "-") {
        opened.open(std::string(file), std::ios::binary);
        // A directory opens, and fails only at the first read.
        struct stat status { };
        // The directory is closed and errno set by hand so that the next test reports it like a
        // file that could not be opened.
        if (opened && stat(std::string(file).c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            opened.close();
            errno = EISDIR;
        }
        if (!opened.is_open()) {
            err << "tabula-sheet: --fasta: cannot read " << quoted(file) << ": " << std::strerror(errno) << '\n';
            return SHEET_CLI_BAD_USAGE;
        }
        source = &opened;
    }
    biomolecules::FastaOptions fasta;
    // --kind outranks the file name's extension; if neither gives a kind, it stays empty and is
    // left to each record.
    fasta.kind = kind ? kind : biomolecules::kind_from_file_name(file);
    biomolecules::FastaReader reader(*source, fasta);
    bool bad = false, first = true;
    std::string text;
    // Results are written in whole blocks, as a batch's rows are (one write
    // per record made a proteome's run spend its time in the kernel), or
    // each as it is ready on a terminal.
    constexpr std::size_t block = 1 << 16;
    const bool as_ready = isatty(STDOUT_FILENO) == 1;
    std::string written_out;
    bool write_ok = true;
    // Writes the gathered text when forced, on a terminal, or from 65536 bytes on. The buffer is
    // emptied even if the write failed, and write_ok then bars further writes.
    auto flush = [&](bool force) {
        if (write_ok && !written_out.empty() && (force || as_ready || written_out.size() >= block))
            write_ok
                = static_cast<bool>(out.write(written_out.data(), static_cast<std::streamsize>(written_out.size())));
        if (force || as_ready || written_out.size() >= block)
            written_out.clear();
    };
    // Cleared so that an error left over from before the loop is not reported as the cause of a
    // failed read.
    errno = 0;
    while (std::optional<biomolecules::FastaRecord> record = reader.next()) {
        auto where = [&] {
            return "tabula-sheet: --fasta " + quoted(file) + ": record "
                + (record->name.empty() ? std::string("before the first header") : quoted(record->name)) + ": ";
        };
        // A bad record is reported and skipped; it only marks the final status, and the records
        // after it are still worked.
        if (!record->chain) {
            err << where() << biomolecules::describe(record->chain.error()) << '\n';
            bad = true;
            continue;
        }
        const biomolecules::Chain& chain = *record->chain;
        auto result = material::calculate_molecule(chain.composition,
            std::string(biomolecules::kind_name(record->kind)),
            record->name,
            chain.residues,
            options,
            chain.notes);
        if (!result) {
            err << where() << result.error().text() << '\n';
            bad = true;
            continue;
        }
        if (output.json) {
            text = material::json_object(result.value(), material::JsonLayout::one_line);
        } else {
            // The blank line goes in front of each sheet but the first one written. first changes
            // only after a success, so a bad opening record leaves no stray blank line at the top.
            text = first ? std::string() : std::string("\n");
            text += material::text_sheet(result.value());
        }
        first = false;
        written_out += text;
        flush(false);
        // Once the output has failed, calculating the remaining records would be wasted work.
        if (!write_ok)
            break;
    }
    // Saved before the last flush, whose own write could change errno.
    const int read_errno = errno;
    flush(true);
    // Reaching the end of the input does not set bad(); only a real read failure does. What was
    // read until then has already been written.
    if (source->bad()) {
        err << "tabula-sheet: --fasta " << quoted(file) << ": a read error ended the input"
            << (read_errno != 0 ? ": " + std::string(std::strerror(read_errno)) : std::string()) << '\n';
        bad = true;
    }
    return finish(out, err, bad ? SHEET_CLI_BAD_USAGE : SHEET_CLI_OK);
}

} // namespace

bool is_sequence_flag(std::string_view flag)
{
    for (const SequenceFlag& f : sequence_flags)
        if (f.flag == flag)
            return true;
    // --fasta is not in the table because it has no fixed kind.
    return flag == "--fasta";
}

bool is_sequence_option(std::string_view name)
{
    return name == "--kind" || name == "--buffer";
}

Checked read_sequence_option(
    std::string_view name, std::string_view value, std::string_view& kind, material::Options& options)
{
    // Whatever is not --kind is taken as --buffer, so callers check the name with
    // is_sequence_option first.
    if (name == "--kind") {
        if (!kind.empty())
            return "--kind is given twice";
        if (value != "protein" && value != "dna" && value != "rna")
            return "--kind " + quoted(value) + " is not a kind of sequence: give protein, dna or rna";
        // Only a view is kept, so the argument's text must outlive the run.
        kind = value;
        return base::Done {};
    }
    if (!options.buffer.empty())
        return "--buffer is given twice";
    // Refusing an empty value also keeps the test for a second --buffer sound, since that test
    // takes an empty buffer to mean none was given.
    if (value.empty())
        return "--buffer needs its SOLUTES: '150mM NaCl'";
    options.buffer = std::string(value);
    return base::Done {};
}

// The same options are summed up in usage_text of sheet_cli.cpp, so a change here usually needs
// one there.
std::string_view sequence_usage()
{
    return "  --protein SEQ        a protein's sequence of one-letter codes instead of a\n"
           "                       FORMULA (any case; blanks and digits ignored, * ends\n"
           "                       it; B, Z, J and X the usual averages)\n"
           "  --dna SEQ, --rna SEQ a nucleic acid's sequence (sodium salts), the same way\n"
           "  --fasta FILE         every record of a FASTA file (- for standard input),\n"
           "                       one result each, named by its header\n"
           "  --kind KIND          with --fasta: every record is a protein, dna or rna;\n"
           "                       without it the extension (.faa, .fna, .ffn, .frn) or\n"
           "                       each record's letters say\n"
           "  --buffer SOLUTES     the solutes of the contrast's solvent by concentration,\n"
           "                       the litre made up with the H2O/D2O ('150mM NaCl //\n"
           "                       20mM C4H11NO3@1.35'); their SLD adds to the waters'\n";
}

int run_sequence(std::string_view flag, std::string_view value, std::string_view kind, const material::Options& options,
    const ResultOutput& output, std::istream& in, std::ostream& out, std::ostream& err)
{
    for (const SequenceFlag& f : sequence_flags)
        if (f.flag == flag)
            return run_one(flag, f.kind, value, options, output, out, err);
    // Stays empty without --kind, which lets run_fasta turn to the file name; protein matches
    // --protein less its dashes.
    std::optional<SequenceKind> given;
    for (const SequenceFlag& f : sequence_flags)
        if (f.flag.substr(2) == kind)
            given = f.kind;
    return run_fasta(value, given, options, output, in, out, err);
}
