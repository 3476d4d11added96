#pragma once

// The calculator's results as text: the readable sheet, one JSON object, and
// the rows of the batch table (batch_line.h reads the batch's input). They
// only format a Material, whose numbers the engine has worked out. The
// sheet writes numbers for reading, as quantity_text.h does (six significant
// digits, "1.13569 × 10⁻⁷", units with superscripts). JSON keeps full
// precision: its numbers are the shortest decimals that read back as the
// same double. The table has the sheet's six significant digits in the form
// that spreadsheets and scripts read ("1.13569e-07"), its header the sheet's
// units. An empty value is null in JSON and an empty cell in the table.
// Nothing here prints NaN or infinity: a value that is not finite is shown
// as empty. These functions throw nothing but std::bad_alloc.

#include "input/batch_line.h"
#include "input/result.h"
#include "material/material.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace material {

// The sheet, UTF-8, grouped as the element sheet is: the input, the
// composition, neutron data, X-ray data, then what is unavailable and the
// warnings. Ends with a newline.
std::string text_sheet(const Material& m);

enum class JsonLayout { indented, one_line };

// One JSON object with the keys input, composition, molar_mass_g_per_mol,
// formula_units_per_cm3, atoms_per_cm3, electron_density_per_A3, neutron
// (with d2o_match), xray (an object per standing line under its key, cu_ka
// and mo_ka, and the energies asked for as the list xray.energies, each with
// energy_keV, attenuation, SLD, δ, β, the critical angle and Q and the edges
// near it), unavailable (keyed by probe) and warnings. Ends with a newline.
std::string json_object(const Material& m, JsonLayout layout = JsonLayout::indented);

// Appends text as a JSON string, quotes included, for other reports that
// write JSON (the activation's): the one escaping of the calculator's JSON.
void append_json_text(std::string& out, std::string_view text);

// The header row of the batch table, naming each column and its unit, from
// the input's line number to the error; the transmission is for the
// thickness given. Ends with a newline.
std::string batch_header(double thickness_cm);

// The same for the options' X-ray energies: μ at each standing line, then μ
// and the X-ray SLD at each energy asked for, as append_batch_row writes them.
std::string batch_header(double thickness_cm, std::span<const XrayEnergy> energies);

// How many X-ray cells a row has for these energies: one per standing line,
// two per energy asked for (for a row that must keep the columns, such as
// one that reports an error).
std::size_t batch_xray_cells(std::span<const XrayEnergy> energies);

// Appends one row: the input's line number, formula, density, molar mass,
// SLD, Σ coherent, incoherent and absorption, 1/e length and transmission
// for absorption and incoherent scattering together, μ at each X-ray energy
// (Cu and Mo Kα), then μ and the X-ray SLD at each energy asked for, and an
// empty error cell.
void append_batch_row(std::string& out, const Material& m, std::size_t line);

// Appends the row of a bad line: its number and formula, every value cell
// empty (xray_cells of them for the X-rays, batch_xray_cells), and the error
// ("column 3: unknown symbol 'Xx'") in the last cell.
void append_batch_error_row(
    std::string& out, std::size_t line, std::string_view formula, const Error& error, std::size_t xray_cells);

// The batch's JSON lines: json_object on one line with the input's "line"
// first, or for a bad line {"line", "input": {"formula"}, "error": {"column",
// "message", "fix"}}. Each ends with a newline.
std::string batch_json_line(std::size_t line, const Material& m);
std::string batch_json_error(std::size_t line, std::string_view formula, const Error& error);

// The batch's columns as --columns chooses them: key paths of its JSON lines
// (batch_json_line, batch_json_error), "neutron.sld_1e-6_per_A2",
// "xray.energies.0.beta", an array's elements by their index from 0; the
// keys of "input" also without it ("formula"). `names` are as given, the
// header; `paths` in full.
struct BatchColumns {
    std::vector<std::string> names;
    std::vector<std::string> paths;
};

// Every key path a batch's JSON line can hold a value at, each array's
// elements as index 0 ("composition.0.symbol"): the JSON's order, "line"
// first and a bad line's "error" members last.
std::vector<std::string> json_key_paths();

// Reads key paths separated by commas; an error's column (1-based, in `text`)
// is where the first path that holds no value of the JSON starts (one that
// names an object, or none), and its fix says what to give.
Result<BatchColumns> read_batch_columns(std::string_view text);

// Whether a column lies inside the member ("contrast", "warnings"), which
// the batch then has the engine work out.
bool columns_need(const BatchColumns& columns, std::string_view member);

// The header row of such a table, the names tab-separated, and one line's
// row: each value as the table writes it (six significant digits, true or
// false, text with its tabs and line breaks as blanks), empty where the
// result has none. A bad line's row has its line number, formula and error
// members where they are asked for, the rest empty. Each ends with a newline.
std::string batch_columns_header(const BatchColumns& columns);
void append_batch_columns_row(std::string& out, const Material& m, std::size_t line, const BatchColumns& columns);
void append_batch_columns_error(
    std::string& out, std::size_t line, std::string_view formula, const Error& error, const BatchColumns& columns);

} // namespace material
