#include "material_batch.h"

#include "interruption.h"
#include "material_plot.h"

#include "base/csv.h"
#include "cli/sheet_cli.h"
#include "input/batch_line.h"
#include "input/formula.h"
#include "material/material.h"
#include "reports/report.h"

#include <unistd.h>

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>

namespace {

// A line longer than this cannot hold a formula of at most
// MAX_INPUT_CHARACTERS characters and its density, whatever its blanks: it is
// reported and skipped without being kept, so an input without line breaks
// takes no more memory than this.
constexpr std::size_t max_line_bytes = 1 << 16;

// Rewrites the tab-separated row that starts at `from` as a CSV row (RFC
// 4180): the table's cells hold no tabs or line breaks, so the tabs are the
// cells' bounds.
void rewrite_as_csv(std::string& out, std::size_t from)
{
    std::string row;
    std::string_view rest = std::string_view(out).substr(from);
    if (rest.ends_with('\n'))
        rest.remove_suffix(1);
    while (true) {
        const std::size_t tab = rest.find('\t');
        row += csv_field(rest.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        row += ',';
        rest.remove_prefix(tab + 1);
    }
    out.resize(from);
    out += row;
    out += "\r\n";
}

} // namespace

// The lines of standard input, read in large blocks: a batch of a million
// lines should spend its time on the formulas, not on the stream. Rows are
// written in whole blocks, or each as it is ready on a terminal; the first
// failed write ends the batch.
int run_material_batch(const MaterialArguments& a, std::istream& in, std::ostream& out, std::ostream& err)
{
    constexpr std::size_t block = 1 << 16;
    const bool curves = a.plot.kind != PlotKind::none;
    // The table as CSV: --csv without a curve.
    const bool csv = !curves && a.plot.output_given && a.plot.output == PlotOutput::csv;
    const material::BatchColumns* columns = a.columns ? &*a.columns : nullptr;
    std::string output = curves ? batch_curve_header(a.plot)
        : a.json                ? std::string()
        : columns               ? material::batch_columns_header(*columns)
                                : material::batch_header(a.options.thickness_cm, a.options.xray_energies);
    if (csv)
        rewrite_as_csv(output, 0);
    std::string pending;
    bool overlong = false; // the line being read has passed max_line_bytes
    std::string buffer(block, '\0');
    std::size_t line_number = 0;
    bool bad = false;
    bool write_ok = true;
    std::unordered_set<std::string> readings_said;
    bool xray_problem_said = false;

    // On a terminal each row is written as it is ready, for a user who types
    // the lines; elsewhere in whole blocks, for speed and whole rows.
    const bool rows_as_ready = isatty(STDOUT_FILENO) == 1;
    auto flush = [&](bool force) {
        if (output.size() >= block || ((force || rows_as_ready) && !output.empty())) {
            write_ok
                = write_ok && static_cast<bool>(out.write(output.data(), static_cast<std::streamsize>(output.size())));
            output.clear();
        }
    };
    // A bad line is said on standard error and keeps its row, with the error
    // in the last cell, so that every row still matches its line.
    auto line_error = [&](std::string_view formula, const material::Error& e) {
        bad = true;
        err << "line " << line_number << ": " << e.text() << '\n';
        // Curves' rows have no cell for an error: standard error says it.
        if (curves)
            return;
        const std::size_t from = output.size();
        if (a.json)
            output += material::batch_json_error(line_number, formula, e);
        else if (columns)
            material::append_batch_columns_error(output, line_number, formula, e, *columns);
        else
            material::append_batch_error_row(
                output, line_number, formula, e, material::batch_xray_cells(a.options.xray_energies));
        if (csv)
            rewrite_as_csv(output, from);
        flush(false);
    };
    auto process = [&](std::string_view line) {
        // A line too long was said, and counted, when it passed the limit.
        if (overlong) {
            overlong = false;
            return;
        }
        ++line_number;
        auto parsed = material::parse_batch_line(line);
        if (!parsed) {
            line_error(
                line.substr(0, std::min<std::size_t>(line.size(), 4 * material::MAX_INPUT_CHARACTERS)), parsed.error());
            return;
        }
        if (parsed->skip)
            return;
        material::Options options = a.options;
        options.contrast_table = a.json || (columns && material::columns_need(*columns, "contrast"));
        options.warnings = a.json || (columns && material::columns_need(*columns, "warnings"));
        if (parsed->density)
            options.density = parsed->density;
        auto result = material::calculate(parsed->formula, options);
        if (!result) {
            material::Error e = result.error();
            if (e.column > 0)
                e.column += parsed->column_offset;
            line_error(parsed->formula, e);
            return;
        }
        // The X-ray cells stay empty when xraylib cannot be loaded, as for any
        // value the source lacks; standard error says why, once.
        if (!curves && !xray_problem_said)
            for (const material::XrayResult& x : result.value().xray)
                if (!x.answered && x.unavailable && !xray_problem_said) {
                    err << "tabula-sheet: " << x.unavailable->message << '\n';
                    xray_problem_said = true;
                }
        // A row has no cell for a warning: standard error says how a formula
        // that can be read two ways was read, each reading once, at the first
        // line that has it. The JSON objects carry their warnings themselves,
        // as does a table with a column of them.
        if (!options.warnings)
            for (material::Diagnostic w : result.value().warnings)
                if (readings_said.insert(w.message).second) {
                    if (w.column > 0)
                        w.column += parsed->column_offset;
                    err << "line " << line_number << ": warning: " << w.text() << '\n';
                }
        if (curves) {
            if (auto reason = curve_unavailable(a.plot, result.value())) {
                line_error(parsed->formula,
                    material::Error {0,
                        std::string(a.plot.kind == PlotKind::xray ? "no X-ray curve: " : "no neutron curve: ")
                            + *reason});
                return;
            }
            append_batch_curve(output, a.plot, line_number, result.value());
        } else if (a.json) {
            output += material::batch_json_line(line_number, result.value());
        } else {
            const std::size_t from = output.size();
            if (columns)
                material::append_batch_columns_row(output, result.value(), line_number, *columns);
            else
                material::append_batch_row(output, result.value(), line_number);
            if (csv)
                rewrite_as_csv(output, from);
        }
        flush(false);
    };
    // Keeps the unfinished line, or only notes that it is too long.
    auto keep = [&](std::string_view piece) {
        if (overlong)
            return;
        if (pending.size() + piece.size() > max_line_bytes) {
            // Said now, not at the line's end, which may never come.
            overlong = true;
            pending.clear();
            pending.shrink_to_fit();
            ++line_number;
            line_error({},
                material::Error {0,
                    "the line is longer than " + std::to_string(max_line_bytes) + " bytes; a formula has at most "
                        + std::to_string(material::MAX_INPUT_CHARACTERS) + " characters"});
            return;
        }
        pending.append(piece);
    };

    Interruption interruption;
    std::streambuf* source = in.rdbuf();
    std::string read_error;
    while (write_ok && !Interruption::asked()) {
        std::streamsize got = 0;
        try {
            // What one read gives, up to a block: a terminal gives a line at
            // a time, and the batch must not wait for a block of them.
            if (source
                && !std::streambuf::traits_type::eq_int_type(source->sgetc(), std::streambuf::traits_type::eof()))
                got = source->sgetn(buffer.data(),
                    std::min(static_cast<std::streamsize>(block), std::max<std::streamsize>(1, source->in_avail())));
        } catch (const std::system_error& e) {
            read_error = e.code().message();
            break;
        }
        if (got <= 0)
            break;
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
        std::size_t start = 0;
        for (std::size_t nl; write_ok && (nl = chunk.find('\n', start)) != std::string_view::npos; start = nl + 1) {
            if (pending.empty() && !overlong) {
                process(chunk.substr(start, nl - start));
            } else {
                keep(chunk.substr(start, nl - start));
                process(pending);
                pending.clear();
            }
        }
        if (write_ok)
            keep(chunk.substr(start));
    }
    if (Interruption::asked()) {
        // The rows worked out are whole; the line being read is left.
        flush(true);
        out.flush();
        interruption.end_if_asked();
    }
    if (write_ok && read_error.empty() && (!pending.empty() || overlong))
        process(pending);
    flush(true);
    out.flush();
    if (!write_ok || !out)
        return write_failed(err);
    if (!read_error.empty()) {
        err << "tabula-sheet: cannot read the formulas from standard input: " << read_error << '\n';
        return SHEET_CLI_BAD_USAGE;
    }
    return bad ? SHEET_CLI_BAD_USAGE : SHEET_CLI_OK;
}
