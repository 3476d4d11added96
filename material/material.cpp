#include "material/material.h"

#include "base/escape.h"
#include "base/fatal_error.h"

#include "input/element_values.h"
#include "input/numbers.h"
#include "input/solution.h"
#include "material/buffer.h"
#include "material/data_notes.h"
#include "material/molecule.h"

#include "absorption_notes.h"
#include "isotope_notes.h"
#include "ncrystal_step.h"
#include "probe_text.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <new>

namespace material {

using detail::element_list;

namespace {

// The nuclides a data note is about. Most samples hold none of them, and a
// batch then spends no time on the notes.
struct Warned {
    std::bitset<128> elements; // natural elements, by Z
    std::vector<Nuclide> isotopes;

    Warned()
    {
        for (const DataNote& note : data_notes())
            if (note.nuclide.a == 0)
                elements.set(static_cast<std::size_t>(note.nuclide.z));
            else
                isotopes.push_back(note.nuclide);
        for (const DataDifference& d : data_differences())
            elements.set(static_cast<std::size_t>(d.nuclide.z));
    }

    bool about(Nuclide n) const
    {
        if (n.a == 0)
            return n.z >= 0 && n.z < 128 && elements.test(static_cast<std::size_t>(n.z));
        return std::find(isotopes.begin(), isotopes.end(), n) != isotopes.end();
    }
};

// Whether a note is on a neutron value that a resonance table replaces.
bool unused_by_results(const DataNote& note)
{
    return (note.field == StoreField::b_coh || note.field == StoreField::sigma_abs)
        && has_resonance_table(note.nuclide);
}

// The notes about the store's X-ray tables, which the calculator reads only
// when a caller asks for the store as its source.
bool about_xray_table(StoreField field)
{
    return field == StoreField::mu_cu || field == StoreField::mu_mo || field == StoreField::sigma_cu
        || field == StoreField::sigma_mo;
}

void add_warnings(Material& m, const Options& o)
{
    for (const XrayResult& x : m.xray)
        if (x.near_edge)
            m.warnings.push_back(*x.near_edge);
    if (m.neutron.sigma_abs)
        detail::add_absorption_notes(m.warnings, m.composition, o.wavelength_A);
    static const Warned warned;
    if (std::none_of(
            m.composition.begin(), m.composition.end(), [](const Component& c) { return warned.about(c.nuclide); }))
        return;
    auto present = [&](Nuclide n) {
        return std::any_of(
            m.composition.begin(), m.composition.end(), [n](const Component& c) { return c.nuclide == n; });
    };
    for (const DataNote& note : data_notes()) {
        if (!note.on_results || !present(note.nuclide) || !still_stored(note))
            continue;
        if (about_xray_table(note.field) && o.xray_source != &store_xray_source())
            continue;
        if (note.field == StoreField::density && m.density_source != DensitySource::store)
            continue;
        // A resonance table gives Sm's, Eu's and Gd's b′ and σ_abs: the
        // stored ones are not what the result uses.
        if (unused_by_results(note))
            continue;
        m.warnings.emplace_back(0,
            describe(note),
            note.field == StoreField::density ? Field::density : Field::formula,
            DiagnosticKind::warning,
            std::string(note.suggested));
    }
    for (const DataDifference& d : data_differences())
        if (present(d.nuclide))
            m.warnings.emplace_back(0, d.text, Field::formula, DiagnosticKind::warning);
}

// The stack of the sample and the options' layers; an error names the layer
// by its place and gives its formula's own message.
std::optional<Error> make_layers(Material& m, const Options& o)
{
    m.layers.reserve(o.layers.size() + 1);
    m.layers.push_back(sample_layer(m));
    for (std::size_t i = 0; i < o.layers.size(); ++i) {
        const LayerInput& input = o.layers[i];
        Layer layer {std::string(input.formula), {}, input.thickness_cm};
        auto e = check_range(
            input.thickness_cm, MIN_THICKNESS, MAX_THICKNESS, "the layer's thickness", " cm", Field::thickness);
        std::vector<std::string> assumed;
        if (!e)
            e = detail::make_layer(layer, o, input.card_may_match, assumed);
        const std::string named = "layer " + std::to_string(i + 1) + " " + base::quoted(input.formula) + ": ";
        if (e) {
            e->message = named + e->message;
            return e;
        }
        // What a solution's parts were assumed to take, said as for the sample.
        for (const std::string& line : assumed)
            m.warnings.emplace_back(0, named + line, Field::formula, DiagnosticKind::warning);
        m.layers.push_back(std::move(layer));
    }
    return std::nullopt;
}

Result<Material> compute(
    const Formula& formula, std::string_view text, const Options& o, const NcrystalSample* card = nullptr)
{
    // Built in place and returned as the one object every path returns, so
    // that it is never moved: a Material is large, and a batch makes millions.
    Result<Material> result {std::in_place};
    if (auto e = check_options(o)) {
        result = std::move(*e);
        return result;
    }
    Material& m = result.value();
    const WaterDensities waters {o.h2o_density, o.d2o_density};
    if (auto e = make_sample(formula, text, o.density, m, waters)) {
        // Under NCrystal's model a formula that names no density takes its
        // card's ("NaCl": rock salt's 2.16 g/cm3).
        std::optional<double> from_card;
        if (o.neutron_model == NeutronModel::ncrystal && !o.density && card == nullptr)
            from_card = detail::card_density(formula, text, o);
        if (!from_card || make_sample(formula, text, from_card, m, waters)) {
            result = std::move(*e);
            return result;
        }
        m.density_source = DensitySource::card;
    }
    deuterate(m, o.deuteration);
    m.thickness_cm = o.thickness_cm;
    m.wavelength_A = o.wavelength_A;

    m.neutron = neutron_at(m, o.wavelength_A, o.thickness_cm);
    if (card != nullptr || o.neutron_model == NeutronModel::ncrystal)
        if (auto e = detail::add_ncrystal(m, o, card)) {
            result = std::move(*e);
            return result;
        }
    m.d2o_match = contrast_match(m.neutron.sld, Waters {o.h2o_density, o.d2o_density, o.match_sld});
    Waters solvent {o.h2o_density, o.d2o_density, {}};
    if (!o.buffer.empty()) {
        auto buffer = parse_buffer(o.buffer, o);
        if (!buffer) {
            Error e = buffer.error();
            e.message = "--buffer: " + e.text();
            e.column = 0;
            result = std::move(e);
            return result;
        }
        solvent.water_share = buffer->water_share;
        solvent.solute_sld = buffer->solute_sld;
        if (o.warnings)
            for (const std::string& line : buffer->assumed)
                m.warnings.emplace_back(0, "the buffer's " + line, Field::formula, DiagnosticKind::warning);
    }
    m.contrast = contrast_variation(
        m, m.neutron.sld, {o.exchange, o.deuteration}, solvent, o.contrast_table ? o.d2o_step_percent : 0);
    // With exchangeable H the molecule's own SLD follows the solvent's D, and
    // a buffer's solutes add to the solvent's SLD.
    if (!o.match_sld && (m.contrast.exchangeable_hydrogen > 0 || !o.buffer.empty())) {
        m.d2o_match.d2o_volume_fraction = m.contrast.match;
        m.d2o_match.matchable = m.contrast.matchable;
    }
    m.xray_source = o.xray_source ? o.xray_source : &xraylib_source();
    m.xray.reserve(o.xray_energies.size());
    for (const XrayEnergy& energy : o.xray_energies)
        m.xray.push_back(xray_at(m, energy, o.thickness_cm, *m.xray_source));
    if (!o.layers.empty()) {
        if (auto e = make_layers(m, o)) {
            result = std::move(*e);
            return result;
        }
        m.stack = stack_at(m.layers, o.wavelength_A);
    }
    if (m.neutron.unavailable)
        m.unavailable.push_back(*m.neutron.unavailable);
    for (const XrayResult& x : m.xray)
        if (x.unavailable)
            m.unavailable.push_back(*x.unavailable);
    // How the formula was read is said always, also in a batch that shows no
    // other warning: a formula that can be read two ways is never read in
    // silence. So is a gas's density in g/L typed as g/cm3.
    m.warnings.insert(m.warnings.end(), formula.warnings.begin(), formula.warnings.end());
    if (formula.parts.size() == 1) {
        const Part& part = formula.parts[0];
        std::optional<Diagnostic> gas;
        if (o.density && !o.density_unit_given)
            gas = gas_density_in_grams_per_litre(part.elements, *o.density, 0, Field::density);
        else if (!o.density && part.density && part.density_plain)
            gas = gas_density_in_grams_per_litre(part.elements, *part.density, part.density_column, Field::formula);
        if (gas)
            m.warnings.push_back(std::move(*gas));
    }
    if (!o.warnings)
        return result;
    add_warnings(m, o);
    detail::add_isotope_notes(m, formula, o);
    return result;
}

} // namespace

Result<Material> calculate(const Formula& parsed, std::string_view text, const Options& options)
{
    try {
        return compute(parsed, text, options);
    } catch (const std::bad_alloc&) {
        return Error {0, "out of memory", Field::result};
    }
}

namespace {

// A card named in the formula's place: the free-atom numbers of its
// composition at its density (or the one given), and NCrystal's.
Result<Material> calculate_card(std::string_view text, const Options& options)
{
    auto named = detail::read_named_card(text, options);
    if (!named)
        return named.error();
    auto parsed = parse_formula(named->formula);
    if (!parsed)
        return parsed.error();
    Options at_card_density = options;
    if (!at_card_density.density)
        at_card_density.density = named->sample.card_density;
    try {
        Result<Material> result = compute(parsed.value(), text, at_card_density, &named->sample);
        if (result && !options.density)
            result.value().density_source = DensitySource::card;
        return result;
    } catch (const std::bad_alloc&) {
        return Error {0, "out of memory", Field::result};
    }
}

} // namespace

Layer sample_layer(const Material& m)
{
    Layer layer {m.formula, static_cast<const Sample&>(m), m.thickness_cm, m.ncrystal_sample, m.ncrystal_note};
    return layer;
}

Result<Material> calculate(
    std::string_view formula, const Options& options, std::optional<biomolecules::SequenceKind> sequence)
{
    if (sequence)
        return calculate_sequence(formula, *sequence, options);
    if (names_card(formula))
        return calculate_card(formula, options);
    auto reading = read_formula_text(formula, {options.h2o_density, options.d2o_density});
    if (!reading)
        return reading.error();
    // A formula's result is returned as made, never moved (compute()).
    if (reading->assumed.empty())
        return calculate(reading->formula, formula, options);
    Result<Material> result = calculate(reading->formula, formula, options);
    // What was assumed of a solution's parts is how the text was read: said always.
    if (result)
        for (const std::string& line : reading->assumed)
            result.value().warnings.emplace_back(0, line, Field::formula, DiagnosticKind::warning);
    return result;
}

} // namespace material
