#include "reports/report.h"

#include "input/element_values.h"
#include "material/sources.h"

#include "report_format.h"

#include "base/escape.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace material {

using detail::append_json_string;
using detail::append_shortest;
using detail::append_six_digits;

void detail::append_json_string(std::string& out, std::string_view text)
{
    out += '"';
    while (!text.empty()) {
        const char c = text.front();
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t length = base::utf8_sequence_length(text);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            const char* digits = "0123456789abcdef";
            out += "\\u00";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            // A C1 control, which a terminal may act on, escaped as C0's are.
            const char* digits = "0123456789abcdef";
            const auto code = static_cast<unsigned char>(text[1]);
            out += "\\u00";
            out += digits[code >> 4];
            out += digits[code & 0xF];
            text.remove_prefix(1);
        } else if (length == 0) {
            // JSON is UTF-8 (RFC 8259) and a strict reader refuses the whole
            // document for one stray byte: the byte is written as the text
            // \xHH, as the messages show it.
            const char* digits = "0123456789ABCDEF";
            out += "\\\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        text.remove_prefix(1);
    }
    out += '"';
}

void append_json_text(std::string& out, std::string_view text)
{
    append_json_string(out, text);
}

namespace {

// --- JSON ---------------------------------------------------------------------

std::string_view source_name(DensitySource source)
{
    switch (source) {
    case DensitySource::argument:
        return "argument";
    case DensitySource::formula:
        return "formula";
    case DensitySource::mixture:
        return "mixture";
    case DensitySource::store:
        return "store";
    case DensitySource::isotope:
        return "isotope";
    case DensitySource::water:
        return "water";
    case DensitySource::volume:
        return "volume";
    case DensitySource::card:
        return "ncrystal_card";
    }
    return "";
}

// Writes members and elements with the commas and, when indented, the line
// breaks between them.
class JsonWriter {
public:
    JsonWriter(std::string& out, JsonLayout layout)
        : out_(out)
        , indented_(layout == JsonLayout::indented)
    {
    }

    void open(char bracket, std::string_view key = {})
    {
        start(key);
        out_ += bracket;
        first_ = true;
        ++depth_;
    }

    void close(char bracket)
    {
        --depth_;
        if (!first_)
            newline();
        out_ += bracket;
        first_ = false;
    }

    void number(std::string_view key, const std::optional<double>& v)
    {
        start(key);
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
        if (depth_ > 0) {
            if (!first_)
                out_ += ',';
            newline();
        }
        first_ = false;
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

// NCrystal's model, beside the free-atom "neutron" object, where it was
// asked for: its card, version and values, or the note that says why it gave
// none.
template <typename Sink>
void json_ncrystal(Sink& w, const Material& m)
{
    if (m.neutron_model != NeutronModel::ncrystal)
        return;
    w.open('{', "neutron_ncrystal");
    w.string("model", m.ncrystal ? "ncrystal" : "free-atom");
    w.string("note", m.ncrystal_note);
    if (!m.ncrystal || !m.ncrystal_sample) {
        w.close('}');
        return;
    }
    const NcrystalSample& s = *m.ncrystal_sample;
    const NcrystalNeutron& n = *m.ncrystal;
    w.string("card", s.configuration);
    w.string("ncrystal_version", s.version);
    w.number("temperature_K", s.temperature_k);
    w.number("card_density_g_per_cm3", s.card_density);
    w.number("last_bragg_edge_A", s.bragg_edges_A.empty() ? std::nullopt : std::optional(s.bragg_edges_A.front()));
    w.number("wavelength_A", n.wavelength_A);
    w.number("sigma_coherent_elastic_barn_per_atom", n.sigma_coherent_elastic);
    w.number("sigma_incoherent_elastic_barn_per_atom", n.sigma_incoherent_elastic);
    w.number("sigma_inelastic_barn_per_atom", n.sigma_inelastic);
    w.number("sigma_scattering_barn_per_atom", n.sigma_scattering);
    w.number("sigma_abs_barn_per_atom", n.sigma_abs);
    w.number("Sigma_scattering_per_cm", n.Sigma_scattering);
    w.number("Sigma_abs_per_cm", n.Sigma_abs);
    w.number("Sigma_total_per_cm", n.Sigma_total);
    w.number("penetration_depth_abs_cm", n.penetration_abs);
    w.number("penetration_depth_cm", n.penetration);
    w.number("transmission_abs", n.transmission_abs);
    w.number("transmission", n.transmission);
    w.string("leaves_out", ncrystal_model_note());
    w.close('}');
}

// One energy's values: under its key for the standing lines, as an element
// of xray.energies (key empty) for an energy asked for.
template <class Sink>
void json_xray(Sink& w, const XrayResult& x, std::string_view key)
{
    w.open('{', key);
    w.number("energy_keV", x.energy.keV);
    if (x.energy.line_z != 0)
        w.string("line", line_name(x.energy));
    w.number("mu_over_rho_cm2_per_g", x.mu_over_rho);
    w.number("mu_per_cm", x.mu);
    w.number("attenuation_length_cm", x.attenuation_length);
    w.number("transmission", x.transmission);
    w.number("sigma_barn_per_formula_unit", x.sigma);
    w.number("sld_1e-6_per_A2", x.sld);
    w.number("sld_imag_1e-6_per_A2", x.sld_imag);
    w.number("delta", x.delta);
    w.number("beta", x.beta);
    w.number("critical_angle_mrad", x.critical_angle_mrad);
    w.number("critical_q_per_A", x.critical_q);
    w.open('[', "edges");
    for (const XrayEdge& edge : x.edges) {
        w.open('{');
        w.string("name", edge_name(edge));
        w.string("symbol", symbol_of({edge.z, 0}));
        w.string("shell", edge.shell);
        w.number("energy_keV", edge.keV);
        w.close('}');
    }
    w.close(']');
    w.close('}');
}

// The molecule (for a sequence), its contrast variation and the contrast table.
template <class Sink>
void json_contrast(Sink& w, const Material& m)
{
    if (!m.molecule_kind.empty()) {
        w.open('{', "molecule");
        w.string("kind", m.molecule_kind);
        w.string("name", m.name);
        w.number("residues", static_cast<double>(m.residues));
        w.close('}');
    }
    const ContrastVariation& v = m.contrast;
    w.open('{', "contrast_variation");
    w.number("exchangeable_hydrogen", v.exchangeable_hydrogen);
    w.number("exchange", v.labelling.exchange);
    w.number("deuteration", v.labelling.deuteration);
    w.number("volume_A3", v.volume_A3);
    w.number("molar_mass_h2o_g_per_mol", v.molar_mass_h2o);
    w.number("molar_mass_d2o_g_per_mol", v.molar_mass_d2o);
    w.number("sld_h2o_1e-6_per_A2", v.sld_h2o);
    w.number("sld_d2o_1e-6_per_A2", v.sld_d2o);
    w.number("d2o_volume_fraction", v.match);
    w.boolean("matchable", v.matchable);
    w.number("buffer_solute_sld_1e-6_per_A2", v.waters.solute_sld);
    w.number("buffer_water_share", v.waters.water_share);
    w.close('}');
    w.open('[', "contrast");
    for (const ContrastPoint& p : v.points) {
        w.open('{');
        w.number("d2o_volume_fraction", p.d2o_volume_fraction);
        w.number("sld_1e-6_per_A2", p.sld);
        w.number("solvent_sld_1e-6_per_A2", p.solvent_sld);
        w.number("contrast_1e-6_per_A2", p.contrast);
        w.close('}');
    }
    w.close(']');
}

// The object's members in order, to a sink with JsonWriter's calls: the
// writer itself, or one that picks the batch's columns out of them, so that
// a column has the JSON's name and value by construction.
template <class Sink>
void json_members(Sink& w, const Material& m)
{
    w.open('{');
    w.number("schema_version", JSON_SCHEMA_VERSION);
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
        w.string("symbol", symbol_of(c.nuclide));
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
    w.string("model", "free-atom");
    const D2OMatch& d = m.d2o_match;
    w.open('{', "d2o_match");
    w.number("h2o_density_g_per_cm3", d.h2o_density);
    w.number("d2o_density_g_per_cm3", d.d2o_density);
    w.number("sld_h2o_1e-6_per_A2", d.sld_h2o);
    w.number("sld_d2o_1e-6_per_A2", d.sld_d2o);
    w.number("d2o_volume_fraction", d.d2o_volume_fraction);
    w.boolean("matchable", d.matchable);
    if (d.match_sld) {
        w.open('{', "match_sld");
        w.number("sld_1e-6_per_A2", d.match_sld->sld);
        w.number("d2o_volume_fraction", d.match_sld->d2o_volume_fraction);
        w.boolean("matchable", d.match_sld->matchable);
        w.close('}');
    }
    w.close('}');
    w.close('}');

    json_ncrystal(w, m);
    json_contrast(w, m);
    if (m.stack) {
        w.open('{', "stack");
        w.number("transmission_abs", m.stack->transmission.abs);
        w.number("transmission_abs_inc", m.stack->transmission.abs_inc);
        w.number("transmission", m.stack->transmission.all);
        w.open('[', "layers");
        for (std::size_t i = 0; i < m.stack->layers.size() && i < m.layers.size(); ++i) {
            const LayerResult& layer = m.stack->layers[i];
            w.open('{');
            w.string("formula", m.layers[i].text);
            w.number("density_g_per_cm3", m.layers[i].sample.density);
            w.number("thickness_cm", m.layers[i].thickness_cm);
            // The numbers of the model the layer took in the stack.
            w.string("model", layer.ncrystal ? "ncrystal" : "free-atom");
            w.string("card", m.layers[i].ncrystal ? m.layers[i].ncrystal->configuration : std::string());
            w.string("note", m.layers[i].model_note);
            if (layer.ncrystal) {
                w.number("Sigma_total_per_cm", layer.ncrystal->Sigma_total);
                w.number("transmission_abs", layer.ncrystal->transmission_abs);
                w.number("transmission_abs_inc", layer.ncrystal->transmission_abs_inc);
                w.number("transmission", layer.ncrystal->transmission);
            } else {
                w.number("Sigma_total_per_cm", layer.neutron.Sigma_total);
                w.number("transmission_abs", layer.neutron.transmission_abs);
                w.number("transmission_abs_inc", layer.neutron.transmission_abs_inc);
                w.number("transmission", layer.neutron.transmission);
            }
            w.number("share_of_loss", layer.share_of_loss);
            w.close('}');
        }
        w.close(']');
        w.close('}');
    }

    w.open('{', "xray");
    for (const XrayResult& x : m.xray)
        if (!x.energy.key.empty())
            json_xray(w, x, x.energy.key);
    w.open('[', "energies");
    for (const XrayResult& x : m.xray)
        if (x.energy.key.empty())
            json_xray(w, x, {});
    w.close(']');
    w.close('}');

    w.open('{', "unavailable");
    for (const Diagnostic& u : m.unavailable)
        w.string(u.probe, u.message);
    w.close('}');
    w.open('[', "warnings");
    for (const Diagnostic& warning : m.warnings)
        w.string({}, warning.message);
    w.close(']');
    w.open('[', "sources");
    const Sources sources = sources_of(m);
    for (const Source& source : sources.all()) {
        w.open('{');
        w.string("name", source.name);
        w.string("supplies", source.supplies);
        w.close('}');
    }
    w.close(']');
    w.close('}');
}

} // namespace

std::string json_object(const Material& m, JsonLayout layout)
{
    std::string out;
    out.reserve(2048);
    JsonWriter w(out, layout);
    json_members(w, m);
    out += '\n';
    return out;
}

} // namespace material

// --- the batch's columns ---------------------------------------------------------

namespace material {
namespace {

// Notes the path of every value a walk writes, "neutron.d2o_match.matchable",
// an array's elements by their index from 0: the paths a column may name.
class PathRecorder {
public:
    explicit PathRecorder(std::vector<std::string>& paths)
        : paths_(paths)
    {
    }

    void open(char bracket, std::string_view key = {})
    {
        const std::size_t mark = enter(key);
        // The root object adds nothing to its members' paths.
        if (!frames_.empty())
            path_ += '.';
        frames_.push_back({mark, bracket == '[', 0});
    }

    void close(char)
    {
        path_.resize(frames_.back().mark);
        frames_.pop_back();
    }

    void number(std::string_view key, const std::optional<double>&) { leaf(key); }
    void boolean(std::string_view key, const std::optional<bool>&) { leaf(key); }
    void string(std::string_view key, std::string_view) { leaf(key); }

private:
    // Appends the member's part of the path, its key or its index, and
    // returns where the path stood before.
    std::size_t enter(std::string_view key)
    {
        const std::size_t mark = path_.size();
        if (key.empty() && !frames_.empty() && frames_.back().array)
            path_ += std::to_string(frames_.back().next++);
        else
            path_ += key;
        return mark;
    }

    void leaf(std::string_view key)
    {
        const std::size_t mark = enter(key);
        paths_.push_back(path_);
        path_.resize(mark);
    }

    struct Frame {
        std::size_t mark;
        bool array;
        std::size_t next;
    };
    std::vector<std::string>& paths_;
    std::string path_;
    std::vector<Frame> frames_;
};

// Keeps the values at the columns' paths, as the batch table writes them:
// numbers with six digits, true or false, text with its tabs and line
// breaks as blanks. Each open member keeps the columns that lie inside it,
// so a member is matched against those alone, and one that holds no column
// is passed over whole: a row costs little more than the values it shows.
class ColumnPicker {
public:
    ColumnPicker(std::span<const std::string> paths, std::vector<std::string>& cells)
        : paths_(paths)
        , cells_(cells)
    {
        cells_.resize(paths.size());
        for (std::string& cell : cells_)
            cell.clear();
        frames_.clear();
        inside_.clear();
    }

    void open(char bracket, std::string_view key = {})
    {
        if (skipped_ > 0) {
            ++skipped_;
            return;
        }
        if (frames_.empty()) {
            for (std::size_t i = 0; i < paths_.size(); ++i)
                inside_.push_back(i);
            frames_.push_back({0, 0, inside_.size(), bracket == '[', 0});
            return;
        }
        char digits[24];
        const std::string_view part = segment(key, digits);
        const Frame parent = frames_.back();
        const std::size_t begin = inside_.size();
        for (std::size_t k = parent.begin; k < parent.end; ++k) {
            const std::string& path = paths_[inside_[k]];
            const std::size_t end = parent.offset + part.size();
            if (path.size() > end && path[end] == '.' && path.compare(parent.offset, part.size(), part) == 0)
                inside_.push_back(inside_[k]);
        }
        if (inside_.size() == begin) {
            skipped_ = 1;
            return;
        }
        frames_.push_back({parent.offset + part.size() + 1, begin, inside_.size(), bracket == '[', 0});
    }

    void close(char)
    {
        if (skipped_ > 0) {
            --skipped_;
            return;
        }
        inside_.resize(frames_.back().begin);
        frames_.pop_back();
    }

    void number(std::string_view key, const std::optional<double>& v)
    {
        for_each_cell(key, [&](std::string& cell) {
            if (v)
                append_six_digits(cell, *v);
        });
    }

    void boolean(std::string_view key, const std::optional<bool>& v)
    {
        for_each_cell(key, [&](std::string& cell) {
            if (v)
                cell = *v ? "true" : "false";
        });
    }

    void string(std::string_view key, std::string_view v)
    {
        for_each_cell(key, [&](std::string& cell) {
            for (char c : v)
                cell += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
        });
    }

    struct Frame {
        std::size_t offset; // where the members' part starts in the paths inside
        std::size_t begin, end; // of the columns inside, in inside_
        bool array;
        std::size_t next; // the next element's index, in an array
    };

private:
    // The member's part of a path: its key, or inside an array its index.
    std::string_view segment(std::string_view key, char (&digits)[24])
    {
        Frame& frame = frames_.back();
        if (!key.empty() || !frame.array)
            return key;
        const auto end = std::to_chars(digits, digits + sizeof digits, frame.next++).ptr;
        return {digits, static_cast<std::size_t>(end - digits)};
    }

    // Gives each column the member's path names (one, or the same path asked twice) to `write`.
    template <class Write>
    void for_each_cell(std::string_view key, Write write)
    {
        if (skipped_ > 0)
            return;
        char digits[24];
        const std::string_view part = segment(key, digits);
        const Frame& frame = frames_.back();
        for (std::size_t k = frame.begin; k < frame.end; ++k) {
            const std::string& path = paths_[inside_[k]];
            if (path.size() == frame.offset + part.size() && path.compare(frame.offset, part.size(), part) == 0)
                write(cells_[inside_[k]]);
        }
    }

    std::span<const std::string> paths_;
    std::vector<std::string>& cells_;
    // Scratch kept from row to row.
    static thread_local std::vector<Frame> frames_;
    static thread_local std::vector<std::size_t> inside_;
    int skipped_ = 0;
};

thread_local std::vector<ColumnPicker::Frame> ColumnPicker::frames_;
thread_local std::vector<std::size_t> ColumnPicker::inside_;

// A result with every member the JSON can have, an element in each array,
// whose paths are the ones a column may name.
Material every_member()
{
    Material m;
    m.composition.push_back({{1, 0}, 1, 1});
    m.molecule_kind = "protein";
    m.d2o_match.match_sld = MatchedSld {};
    m.contrast.points.emplace_back();
    m.layers.emplace_back();
    m.stack.emplace();
    m.stack->layers.emplace_back();
    Diagnostic neutron;
    neutron.probe = "neutron";
    m.unavailable.push_back(neutron);
    const XrayEdge edge {"K", 1, 1};
    for (const XrayEnergy& energy : STORE_XRAY_ENERGIES) {
        XrayResult x;
        x.energy = energy;
        x.edges.push_back(edge);
        m.xray.push_back(x);
        Diagnostic lacking;
        lacking.probe = std::string(energy.key);
        m.unavailable.push_back(lacking);
    }
    XrayResult asked;
    asked.energy = XrayEnergy(1, {}, {}, 1, "Ka1"); // an emission line, which has a "line"
    asked.edges.push_back(edge);
    m.xray.push_back(asked);
    m.warnings.emplace_back();
    m.neutron_model = NeutronModel::ncrystal;
    m.ncrystal_sample.emplace();
    m.ncrystal.emplace();
    return m;
}

// The members of a batch's JSON line beyond json_object's, and those of a
// bad line's object (batch_json_error).
constexpr std::array<std::string_view, 4> batch_line_paths {"line", "error.column", "error.message", "error.fix"};

// The path with each index as 0, as json_key_paths lists it.
std::string first_elements(std::string_view path)
{
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        if (dot == std::string_view::npos)
            dot = path.size();
        const std::string_view part = path.substr(start, dot - start);
        if (!out.empty())
            out += '.';
        const bool index
            = !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        out += index ? std::string_view("0") : part;
        start = dot + 1;
    }
    return out;
}

} // namespace

std::vector<std::string> json_key_paths()
{
    std::vector<std::string> paths(batch_line_paths.begin(), batch_line_paths.begin() + 1);
    PathRecorder recorder(paths);
    json_members(recorder, every_member());
    paths.insert(paths.end(), batch_line_paths.begin() + 1, batch_line_paths.end());
    return paths;
}

Result<BatchColumns> read_batch_columns(std::string_view text)
{
    static const std::vector<std::string> known = json_key_paths();
    const std::string_view fix = "give the JSON's key paths separated by commas, such as "
                                 "formula,neutron.sld_1e-6_per_A2,xray.cu_ka.mu_per_cm (tabula-sheet --material "
                                 "H2O --json shows the keys)";
    BatchColumns columns;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        const std::string_view name = text.substr(start, comma - start);
        const std::size_t column = start + 1;
        auto is_known = [&](const std::string& path) {
            return std::find(known.begin(), known.end(), first_elements(path)) != known.end();
        };
        std::string path(name);
        if (!is_known(path) && is_known("input." + path))
            path = "input." + path;
        if (name.empty())
            return Error {column, "is empty", Field::formula, DiagnosticKind::error, std::string(fix)};
        if (!is_known(path)) {
            const std::string object = first_elements(path) + ".";
            const auto member
                = std::find_if(known.begin(), known.end(), [&](const std::string& p) { return p.starts_with(object); });
            if (member != known.end())
                return Error {column,
                    "names an object of the JSON, not a value",
                    Field::formula,
                    DiagnosticKind::error,
                    "give one of its keys, such as " + *member};
            return Error {
                column, "is not a key path of the JSON", Field::formula, DiagnosticKind::error, std::string(fix)};
        }
        columns.names.emplace_back(name);
        columns.paths.push_back(std::move(path));
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    return columns;
}

bool columns_need(const BatchColumns& columns, std::string_view member)
{
    return std::any_of(columns.paths.begin(), columns.paths.end(), [&](const std::string& path) {
        return path.starts_with(member) && (path.size() == member.size() || path[member.size()] == '.');
    });
}

std::string batch_columns_header(const BatchColumns& columns)
{
    std::string header;
    for (const std::string& name : columns.names) {
        if (!header.empty())
            header += '\t';
        header += name;
    }
    return header + '\n';
}

namespace {

void append_cells(std::string& out, const std::vector<std::string>& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += '\t';
        out += cells[i];
    }
    out += '\n';
}

} // namespace

void append_batch_columns_row(std::string& out, const Material& m, std::size_t line, const BatchColumns& columns)
{
    // Kept from row to row, so that a row allocates nothing of its own.
    thread_local std::vector<std::string> cells;
    ColumnPicker picker(columns.paths, cells);
    json_members(picker, m);
    for (std::size_t i = 0; i < columns.paths.size(); ++i)
        if (columns.paths[i] == "line")
            cells[i] = std::to_string(line);
    append_cells(out, cells);
}

void append_batch_columns_error(
    std::string& out, std::size_t line, std::string_view formula, const Error& error, const BatchColumns& columns)
{
    std::vector<std::string> cells(columns.paths.size());
    auto text = [](std::string_view v) {
        std::string cell(v);
        std::replace_if(
            cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        return cell;
    };
    for (std::size_t i = 0; i < columns.paths.size(); ++i) {
        const std::string& path = columns.paths[i];
        if (path == "line")
            cells[i] = std::to_string(line);
        else if (path == "input.formula")
            cells[i] = text(formula);
        else if (path == "error.column")
            cells[i] = std::to_string(error.column);
        else if (path == "error.message")
            cells[i] = text(error.message);
        else if (path == "error.fix")
            cells[i] = text(error.fix);
    }
    append_cells(out, cells);
}

} // namespace material
