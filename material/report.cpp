/*
 * Renders an already computed Material as a JSON object, a sheet for reading or a tab-separated
 * row, and splits a line of batch input into its formula and optional density. Each output is
 * built by appending to a single string. JSON and row values use the shortest decimal that reads
 * back to the same double, the sheet six significant digits. A missing value becomes null in JSON,
 * "unknown" in the sheet and an empty cell in a row.
 */
#include "material/report.h"

#include "material/element_values.h"

#include <array>
#include <charconv>
#include <cmath>

namespace material {

namespace {

// Shortest round-trip decimal; "" for a value that is not finite, which the
// callers show as empty.
std::string_view shortest(double v, std::array<char, 32>& buffer)
{
    // to_chars would write "inf" or "nan" here, which is no JSON number.
    if (!std::isfinite(v))
        return {};
    // The longest shortest form of a double, such as -2.2250738585072014e-308, has 24 characters,
    // so 32 are enough. The returned view points into the caller's buffer and is valid only as
    // long as that buffer.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

void append_shortest(std::string& out, double v)
{
    std::array<char, 32> buffer;
    out += shortest(v, buffer);
}

// Six significant digits, for reading.
std::string readable(double v)
{
    if (!std::isfinite(v))
        return "unknown";
    std::array<char, 32> buffer;
    // The general format with precision 6 works like %g: 1234567 becomes 1.23457e+06, and trailing
    // zeros are dropped, so 2.50 is written 2.5.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::general, 6).ptr;
    return std::string(buffer.data(), end);
}

// Gives a missing value the same word as a non-finite one; line() compares with exactly this word
// to leave out the unit, so the two must change together.
std::string readable(const std::optional<double>& v)
{
    return v ? readable(*v) : "unknown";
}

std::string_view source_name(DensitySource source)
{
    switch (source) {
    case DensitySource::argument: return "argument";
    case DensitySource::formula: return "formula";
    case DensitySource::mixture: return "mixture";
    case DensitySource::store: return "store";
    }
    // Reached only by a value that is none of the enumerators above.
    return "";
}

// --- JSON ---------------------------------------------------------------------

void append_json_string(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        // Where char is signed, the bytes of "Å" are negative and would pass the test for control
        // characters below; as unsigned they are above 0x7F and are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            const char* digits = "0123456789abcdef";
            out += "\\u00";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Writes members and elements with the commas and, when indented, the line
// breaks between them.
class JsonWriter {
public:
    // Keeps a reference to the string, which must outlive the writer. The caller has to balance
    // open and close and pass the matching brackets, as neither is checked.
    JsonWriter(std::string& out, JsonLayout layout)
        : out_(out)
        , indented_(layout == JsonLayout::indented)
    {
    }

    // Starts an object or array as an item of the one around it. The key is left empty for the
    // outermost object and for elements of an array.
    void open(char bracket, std::string_view key = {})
    {
        start(key);
        out_ += bracket;
        // Must come after start(), which clears the flag: the comma before the bracket depends on
        // the outer container, the next one on the new container.
        first_ = true;
        ++depth_;
    }

    void close(char bracket)
    {
        // Lowered before the line break, so that the closing bracket is indented like the line
        // that opened it. An empty container gets no break and stays "{}" or "[]".
        --depth_;
        if (!first_)
            newline();
        out_ += bracket;
        // The closed container is itself an item of the outer one, so whatever follows needs a
        // comma. This is why one flag serves all depths without a stack.
        first_ = false;
    }

    void number(std::string_view key, const std::optional<double>& v)
    {
        start(key);
        // JSON has no notation for infinity or NaN, so they are written as null, like a missing
        // value.
        if (v && std::isfinite(*v))
            append_shortest(out_, *v);
        else
            out_ += "null";
    }

    void boolean(std::string_view key, const std::optional<bool>& v)
    {
        start(key);
        out_ += v ? (*v ? "true" : "false") : "null";
    }

    void string(std::string_view key, std::string_view v)
    {
        start(key);
        append_json_string(out_, v);
    }

private:
    void newline()
    {
        if (!indented_)
            return;
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }

    void start(std::string_view key)
    {
        // The outermost bracket has no item before it and must be the first character of the
        // output, without comma or line break.
        if (depth_ > 0) {
            if (!first_)
                out_ += ',';
            newline();
        }
        first_ = false;
        // An empty key marks an array element or the outermost object, which have no name.
        if (!key.empty()) {
            append_json_string(out_, key);
            out_ += indented_ ? ": " : ":";
        }
    }

    std::string& out_;
    bool indented_;
    bool first_ = true;
    int depth_ = 0;
};

void json_xray(JsonWriter& w, std::string_view key, const XrayResult& x)
{
    w.open('{', key);
    w.number("mu_over_rho_cm2_per_g", x.mu_over_rho);
    w.number("mu_per_cm", x.mu);
    w.number("attenuation_length_cm", x.attenuation_length);
    w.number("transmission", x.transmission);
    w.number("sigma_barn_per_formula_unit", x.sigma);
    w.close('}');
}

// --- the sheet ----------------------------------------------------------------

constexpr std::size_t LABEL_WIDTH = 40;

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "Å" is two
// bytes but counts as one, which keeps the sheet's columns and the reported error columns right.
std::size_t characters(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A label, its value from a fixed column on, and the unit; items under a
// heading stand one step further in.
void line(std::string& out, std::string_view label, const std::string& value, std::string_view unit = {},
    std::size_t indent = 2)
{
    out.append(indent, ' ');
    out += label;
    const std::size_t used = characters(label) + indent;
    // "density" with indent 2 uses 9 places and gets 31 spaces, so its value starts after 40. A
    // label that reaches the width gets one space; without the test the unsigned subtraction would
    // wrap around.
    out.append(used < LABEL_WIDTH ? LABEL_WIDTH - used : 1, ' ');
    out += value;
    if (!unit.empty() && value != "unknown") {
        out += ' ';
        out += unit;
    }
    out += '\n';
}

// Each phrase brings its own leading space, because text_sheet puts it directly after "g/cm3".
std::string_view source_phrase(DensitySource source)
{
    switch (source) {
    case DensitySource::argument: return " (given)";
    case DensitySource::formula: return " (after @ in the formula)";
    case DensitySource::mixture: return " (ideal mixing of the parts)";
    case DensitySource::store: return " (the element's, from the store)";
    }
    return "";
}

// Takes the thickness as text already formatted by the caller, so that it reads the same here as
// in the neutron part.
void sheet_xray(std::string& out, std::string_view name, const XrayResult& x, const std::string& thickness)
{
    out += "  . " + std::string(name) + ":\n";
    line(out, "mass attenuation coefficient μ/ρ", readable(x.mu_over_rho), "cm2/g", 4);
    line(out, "linear attenuation coefficient μ", readable(x.mu), "1/cm", 4);
    line(out, "1/e length 1/μ", readable(x.attenuation_length), "cm", 4);
    line(out, "transmission of " + thickness + " cm", readable(x.transmission), {}, 4);
    line(out, "cross-section per formula unit", readable(x.sigma), "barns", 4);
}

// Decides whether the last word of a batch line is a density. "7", "2.5" and ".5" are accepted;
// "2.", ".", "1e3", "-1" and "D2O" are not, and such a word stays part of the formula.
bool plain_number(std::string_view word)
{
    const std::size_t point = word.find('.');
    const std::string_view whole = word.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view {} : word.substr(point + 1);
    auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
    if (!digits(whole) || !digits(fraction))
        return false;
    // The digit test also passes empty parts, so a digit is required here: after the point if
    // there is one, otherwise in the whole part.
    return point == std::string_view::npos ? !whole.empty() : !fraction.empty();
}

} // namespace

std::string json_object(const Material& m, JsonLayout layout)
{
    std::string out;
    // Only saves reallocations; a longer object still fits.
    out.reserve(2048);
    JsonWriter w(out, layout);
    w.open('{');
    w.open('{', "input");
    w.string("formula", m.formula);
    w.number("density_g_per_cm3", m.density);
    w.string("density_source", source_name(m.density_source));
    w.number("thickness_cm", m.thickness_cm);
    w.number("wavelength_A", m.wavelength_A);
    w.close('}');
    w.open('[', "composition");
    for (const Component& c : m.composition) {
        w.open('{');
        w.string("symbol", symbol_of(c.slot));
        w.number("count", c.count);
        w.number("mass_fraction", c.mass_fraction);
        w.close('}');
    }
    w.close(']');
    w.number("molar_mass_g_per_mol", m.molar_mass);
    w.number("formula_units_per_cm3", m.formula_units_per_cm3);
    w.number("atoms_per_cm3", m.atoms_per_cm3);
    w.number("electron_density_per_A3", m.electrons_per_A3);

    const NeutronResult& n = m.neutron;
    w.open('{', "neutron");
    w.number("wavelength_A", n.wavelength_A);
    w.number("energy_meV", n.energy_meV);
    w.number("velocity_m_per_s", n.velocity_m_per_s);
    w.number("b_coh_sum_1e-12cm", n.b_coh_sum);
    w.number("sld_1e-6_per_A2", n.sld);
    w.number("sld_imag_1e-6_per_A2", n.sld_imag);
    w.number("critical_q_per_A", n.critical_q);
    // Keys with a small sigma are in barns per formula unit, those with a capital Sigma per cm.
    // They differ only in case, so a reader of the JSON must compare keys case-sensitively.
    w.number("sigma_coh_barn", n.sigma_coh);
    w.number("sigma_inc_barn", n.sigma_inc);
    w.number("sigma_abs_barn", n.sigma_abs);
    w.number("Sigma_coh_per_cm", n.Sigma_coh);
    w.number("Sigma_inc_per_cm", n.Sigma_inc);
    w.number("Sigma_abs_per_cm", n.Sigma_abs);
    w.number("Sigma_total_per_cm", n.Sigma_total);
    w.number("penetration_depth_abs_cm", n.penetration_abs);
    w.number("penetration_depth_abs_inc_cm", n.penetration_abs_inc);
    w.number("penetration_depth_cm", n.penetration);
    w.number("transmission_abs", n.transmission_abs);
    w.number("transmission_abs_inc", n.transmission_abs_inc);
    w.number("transmission", n.transmission);
    const D2OMatch& d = m.d2o_match;
    // Opened before "neutron" is closed, so the match is nested inside it, although Material holds
    // it as a separate field. The first of the two closes below ends the match, the second the
    // neutron object.
    w.open('{', "d2o_match");
    w.number("h2o_density_g_per_cm3", d.h2o_density);
    w.number("d2o_density_g_per_cm3", d.d2o_density);
    w.number("sld_h2o_1e-6_per_A2", d.sld_h2o);
    w.number("sld_d2o_1e-6_per_A2", d.sld_d2o);
    w.number("d2o_volume_fraction", d.d2o_volume_fraction);
    w.boolean("matchable", d.matchable);
    w.close('}');
    w.close('}');

    w.open('{', "xray");
    json_xray(w, "cu_ka", m.cu_ka);
    json_xray(w, "mo_ka", m.mo_ka);
    w.close('}');

    w.open('{', "unavailable");
    for (const Unavailable& u : m.unavailable)
        w.string(u.probe, u.text);
    w.close('}');
    w.open('[', "warnings");
    for (const std::string& warning : m.warnings)
        w.string({}, warning);
    w.close(']');
    w.close('}');
    // Makes the one-line layout a complete line of its own; line breaks inside strings are escaped
    // and cannot split it.
    out += '\n';
    return out;
}

std::string text_sheet(const Material& m)
{
    std::string out;
    out.reserve(4096);
    const std::string thickness = readable(m.thickness_cm);
    out += "=> " + m.formula + "\n\n";
    // The unit is part of the value here, because the phrase for the source has to follow it.
    line(out, "density", readable(m.density) + " g/cm3" + std::string(source_phrase(m.density_source)));
    line(out, "molar mass of the formula unit", readable(m.molar_mass), "g/mol");
    line(out, "formula units per cm3", readable(m.formula_units_per_cm3));
    line(out, "atoms per cm3", readable(m.atoms_per_cm3));
    line(out, "electrons per Å3", readable(m.electrons_per_A3));
    out += "\nComposition (atoms per formula unit, mass fraction):\n";
    for (const Component& c : m.composition)
        line(out, symbol_of(c.slot), readable(c.count) + "   " + readable(c.mass_fraction));

    const NeutronResult& n = m.neutron;
    out += "\nNeutron data: (" + readable(n.wavelength_A) + " Å, " + readable(n.energy_meV) + " meV, "
        + readable(n.velocity_m_per_s) + " m/s)\n";
    line(out, ". coherent scattering length, sum", readable(n.b_coh_sum), "10-12 cm");
    line(out, ". scattering length density", readable(n.sld), "10-6 Å-2");
    line(out, ". imaginary part (absorption)", readable(n.sld_imag), "10-6 Å-2");
    // An SLD without a critical Q is a result, shown as "none"; if both are missing, the other
    // branch shows "unknown".
    if (!n.critical_q && n.sld)
        line(out, ". critical Q", "none (the SLD is not above 0)");
    else
        line(out, ". critical Q", readable(n.critical_q), "Å-1");
    out += "  . cross-sections per formula unit:\n";
    line(out, "coherent", readable(n.sigma_coh), "barns", 4);
    line(out, "incoherent", readable(n.sigma_inc), "barns", 4);
    line(out, "absorption at " + readable(n.wavelength_A) + " Å", readable(n.sigma_abs), "barns", 4);
    out += "  . macroscopic cross-sections:\n";
    line(out, "coherent", readable(n.Sigma_coh), "1/cm", 4);
    line(out, "incoherent", readable(n.Sigma_inc), "1/cm", 4);
    line(out, "absorption", readable(n.Sigma_abs), "1/cm", 4);
    line(out, "total", readable(n.Sigma_total), "1/cm", 4);
    out += "  . 1/e length, and transmission of " + thickness + " cm:\n";
    // Puts two values on one line, so the unit is written inside the text and line() gets none.
    // Without a length the whole entry is a single "unknown", whatever the transmission.
    auto length_and_transmission = [](const std::optional<double>& length, const std::optional<double>& t) {
        return length ? readable(*length) + " cm   " + readable(t) : std::string("unknown");
    };
    line(out, "absorption", length_and_transmission(n.penetration_abs, n.transmission_abs), {}, 4);
    line(out, "absorption and incoherent", length_and_transmission(n.penetration_abs_inc, n.transmission_abs_inc),
        {}, 4);
    line(out, "all", length_and_transmission(n.penetration, n.transmission), {}, 4);
    const D2OMatch& d = m.d2o_match;
    out += "  . contrast match in H2O/D2O:\n";
    line(out, "SLD of H2O at " + readable(d.h2o_density) + " g/cm3", readable(d.sld_h2o), "10-6 Å-2", 4);
    line(out, "SLD of D2O at " + readable(d.d2o_density) + " g/cm3", readable(d.sld_d2o), "10-6 Å-2", 4);
    std::string fraction = readable(d.d2o_volume_fraction);
    // An empty matchable means that it was not determined, and the fraction stands without a
    // verdict.
    if (d.matchable)
        fraction += *d.matchable ? " (matchable)" : " (not matchable: outside 0 to 1)";
    line(out, d.target_given ? "D2O fraction for SLD " + readable(d.target_sld) : std::string("D2O volume fraction"),
        fraction, {}, 4);

    out += "\nX-Rays data:\n";
    sheet_xray(out, "Cu Kα", m.cu_ka, thickness);
    sheet_xray(out, "Mo Kα", m.mo_ka, thickness);

    // The headings for unknown values and warnings appear only if there is something to list.
    if (!m.unavailable.empty()) {
        out += "\nUnknown:\n";
        for (const Unavailable& u : m.unavailable)
            out += "  - " + u.text + "\n";
    }
    if (!m.warnings.empty()) {
        out += "\nWarnings:\n";
        for (const std::string& warning : m.warnings)
            out += "  - " + warning + "\n";
    }
    return out;
}

// The columns must keep the order of the cells in append_batch_row: the formula and ten values.
std::string batch_header(double thickness_cm)
{
    return "formula\tdensity (g/cm3)\tmolar mass (g/mol)\tSLD (10^-6 Å^-2)\tΣ coherent (1/cm)\t"
           "Σ incoherent (1/cm)\tΣ absorption (1/cm)\t1/e length, absorption and incoherent (cm)\t"
           "transmission of "
        + readable(thickness_cm)
        + " cm, absorption and incoherent\tμ at Cu Kα (1/cm)\tμ at Mo Kα (1/cm)\n";
}

void append_batch_row(std::string& out, const Material& m)
{
    // A tab or line break in the formula would shift the columns.
    for (char c : m.formula)
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    auto cell = [&out](const std::optional<double>& v) {
        // The tab is written even for a missing value, so that later cells stay in their columns.
        out += '\t';
        if (v)
            append_shortest(out, *v);
    };
    cell(m.density);
    cell(m.molar_mass);
    cell(m.neutron.sld);
    cell(m.neutron.Sigma_coh);
    cell(m.neutron.Sigma_inc);
    cell(m.neutron.Sigma_abs);
    cell(m.neutron.penetration_abs_inc);
    cell(m.neutron.transmission_abs_inc);
    cell(m.cu_ka.mu);
    cell(m.mo_ka.mu);
    out += '\n';
}

Result<BatchLine> parse_batch_line(std::string_view text)
{
    BatchLine result;
    // A carriage return counts as blank, so lines ending in CRLF are read like others.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t end = text.size();
    while (end > 0 && blank(text[end - 1]))
        --end;
    std::size_t start = 0;
    while (start < end && blank(text[start]))
        ++start;
    if (start == end || text[start] == '#') {
        result.skip = true;
        return result;
    }
    std::size_t word = end;
    while (word > start && !blank(text[word - 1]))
        --word;
    const std::string_view last = text.substr(word, end - word);
    // A number counts as a density only after another word: "SiO2 2.2" gives the formula "SiO2"
    // and 2.2, while "12" alone is kept as the formula.
    if (word > start && plain_number(last)) {
        double density = 0;
        std::from_chars(last.data(), last.data() + last.size(), density);
        // Columns count characters from 1, leading blanks included: for "H2O 5000" four characters
        // precede the number, so the error is at column 5.
        const std::size_t column = characters(text.substr(0, word)) + 1;
        if (!(density >= MIN_DENSITY && density <= MAX_DENSITY))
            return Error {column,
                "the density " + std::string(last) + " is out of range: densities go from 0.000001 to 1000 g/cm3"};
        result.density = density;
        // Cuts off the density and then the blanks before it, so that the formula ends with its
        // own last character.
        end = word;
        while (end > start && blank(text[end - 1]))
            --end;
    }
    result.formula = text.substr(start, end - start);
    // The characters before the formula; added to a column within the formula, this gives the
    // column in the line.
    result.column_offset = characters(text.substr(0, start));
    return result;
}

} // namespace material
