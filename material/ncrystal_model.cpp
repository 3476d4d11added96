/*
 * Links NCrystal's cards to the calculator's samples and layers. A card is either named in the
 * text (read_named_card) or found by composition (match_card); both set it up and wrap it with
 * sample_of. The card's own number density is then replaced by that of the sample at hand, and
 * ncrystal_at turns the cross-sections per atom into attenuation and transmission. add_ncrystal
 * runs this for a Material, while make_layer only attaches the card to its layer. Where no card
 * fits, a note gives the reason and the free-atom model stays.
 */
#include "material/ncrystal_model.h"

#include "base/escape.h"
#include "base/trim.h"
#include "data/element_record.h"
#include "input/numbers.h"
#include "input/solution.h"
#include "ncrystal/card.h"
#include "ncrystal/card_match.h"

#include "ncrystal_step.h"

#include <algorithm>
#include <cmath>

namespace material {

// Cross-sections in barns per atom times atoms per cm³ give the Sigma values in 1/cm. With 6e22
// atoms/cm³ and 1.5 barn in total, Sigma is 0.09 per cm, the penetration depth 11.1 cm and the
// transmission through 1 cm exp(-0.09) = 0.914. The sample must hold a card, as the pointer is
// followed without a test.
NcrystalNeutron ncrystal_at(const NcrystalSample& sample, double wavelength_A, double thickness_cm)
{
    const ncrystal::CrossSections s = sample.card->at(wavelength_A);
    NcrystalNeutron n;
    n.wavelength_A = wavelength_A;
    n.sigma_coherent_elastic = s.coherent_elastic;
    n.sigma_incoherent_elastic = s.incoherent_elastic;
    n.sigma_inelastic = s.inelastic;
    n.sigma_scattering = s.scattering;
    n.sigma_abs = s.absorption;
    constexpr double barn = 1e-24; // cm2
    n.Sigma_scattering = sample.atoms_per_cm3 * s.scattering * barn;
    n.Sigma_abs = sample.atoms_per_cm3 * s.absorption * barn;
    n.Sigma_total = n.Sigma_scattering + n.Sigma_abs;
    // Without attenuation the depth is infinite; the test avoids the division by zero.
    n.penetration = n.Sigma_total > 0 ? 1 / n.Sigma_total : INFINITY;
    n.penetration_abs = n.Sigma_abs > 0 ? 1 / n.Sigma_abs : INFINITY;
    n.transmission = std::exp(-n.Sigma_total * thickness_cm);
    n.transmission_abs = std::exp(-n.Sigma_abs * thickness_cm);
    // Inelastic scattering counts as lost here together with absorption and the incoherent elastic
    // part; coherent elastic scattering is left out.
    n.transmission_abs_inc
        = std::exp(-(n.Sigma_abs + sample.atoms_per_cm3 * (s.incoherent_elastic + s.inelastic) * barn) * thickness_cm);
    return n;
}

namespace detail {

// The configuration a card's text sets up: after "ncmat:", without trailing
// blanks, at the options' temperature where one is given.
std::string card_configuration(std::string_view text, const Options& o)
{
    // The min keeps substr from throwing when the text is shorter than the prefix. The prefix is
    // cut by length alone, so callers test names_card first.
    const std::string configuration(
        base::trim_end(text.substr(std::min(text.size(), CARD_PREFIX.size())), base::SPACE_AND_TAB));
    if (o.temperature_k)
        return ncrystal::with_temperature(configuration, *o.temperature_k);
    return configuration;
}

} // namespace detail

// Asks with the same configuration string as prepare_card and read_named_card; a string built
// differently here could describe another set-up than the one they request.
bool card_ready(std::string_view formula, const Options& o)
{
    return names_card(formula) && ncrystal::set_up_if_ready(detail::card_configuration(formula, o)).has_value();
}

void prepare_card(std::string_view formula, const Options& o)
{
    // Only the set-up is wanted here; its failure is told when the result
    // is worked out from the cache.
    if (names_card(formula))
        (void)ncrystal::set_up(detail::card_configuration(formula, o));
}

std::string_view ncrystal_model_note()
{
    return "NCrystal models the card's material as a polycrystal without texture (or the liquid or amorphous solid "
           "it describes) at the card's temperature; single crystals and textured samples are not handled.";
}

namespace detail {
namespace {

// NCrystal's message as a line of ours: one line, safe for a terminal.
std::string ncrystal_message(const std::string& message)
{
    return base::escaped(message, 240);
}

NcrystalSample sample_of(std::shared_ptr<const ncrystal::Card> card)
{
    NcrystalSample s;
    s.configuration = card->configuration();
    s.version = ncrystal::ncrystal_version().value_or("");
    s.temperature_k = card->temperature_k();
    s.card_density = card->density_g_per_cm3();
    // 1 cm³ is 1e24 Å³, so 0.06 atoms/Å³ become 6e22 atoms/cm³. This is the card's own value,
    // which add_ncrystal, match_card and make_layer overwrite with the sample's.
    s.atoms_per_cm3 = card->atoms_per_cubic_angstrom() * 1e24;
    s.bragg_edges_A = card->bragg_edges_angstrom();
    // Moved last, because the lines above still read through the pointer.
    s.card = std::move(card);
    return s;
}

// The symbol a formula writes for a card's constituent, or nothing for an
// isotope the formulas cannot name this way.
std::optional<std::string> symbol_of(const ncrystal::Constituent& c)
{
    if (c.z == 1 && c.a == 2)
        return std::string("D");
    if (c.z == 1 && c.a == 3)
        return std::string("T");
    // The element is looked up with mass number 0 and the isotope is then added in brackets: z 6
    // with a 13 gives C[13].
    auto slot = store_slot(Nuclide {c.z, 0});
    if (!slot)
        return std::nullopt;
    std::string symbol = symbol_utf8(*slot);
    if (c.a != 0)
        symbol += "[" + std::to_string(c.a) + "]";
    return symbol;
}

// The card's composition as a formula: counts in the smallest whole numbers
// up to 24 atoms a unit (Al2O3, H2O), else its fractions.
std::optional<std::string> formula_of(const std::vector<ncrystal::Constituent>& parts)
{
    // Tries units of 1 to 24 atoms until each fraction comes within 1e-6 of a whole count.
    // Fractions 0.4 and 0.6 first fit at 5, giving 2 and 3, as in Al2O3. Zero means that none
    // fitted, as with 0.99 and 0.01, which would need 100.
    int unit = 0;
    for (int n = 1; n <= 24 && unit == 0; ++n) {
        bool whole = true;
        for (const auto& part : parts)
            whole = whole && std::abs(part.fraction * n - std::round(part.fraction * n)) < 1e-6;
        if (whole)
            unit = n;
    }
    std::string formula;
    for (const auto& part : parts) {
        auto symbol = symbol_of(part);
        if (!symbol)
            return std::nullopt;
        formula += *symbol;
        if (unit != 0) {
            // Rounded, since the product may lie a hair off the whole number; a count of 1 is left
            // unwritten, as formulas do.
            long count = std::lround(part.fraction * unit);
            if (count != 1)
                formula += std::to_string(count);
        } else {
            formula += shortest(part.fraction);
        }
    }
    return formula;
}

// Takes a card's name as it stands, unlike card_configuration, which first cuts the prefix off.
std::string with_options_temperature(std::string configuration, const Options& o)
{
    if (o.temperature_k)
        return ncrystal::with_temperature(configuration, *o.temperature_k);
    return configuration;
}

// A composition as the card names spell it, or nothing for a sample no card
// can be: a mixture of parts, an isotope other than D.
std::optional<ncrystal::Composition> composition_of(const Sample& m)
{
    ncrystal::Composition parts;
    for (const Component& c : m.composition) {
        if (c.nuclide.a != 0 && !(c.nuclide.z == 1 && c.nuclide.a == 2))
            return std::nullopt;
        // Deuterium is looked up under hydrogen's slot, only to see that the store has it; the
        // name written below is still D.
        auto slot = store_slot(c.nuclide.a == 0 ? c.nuclide : Nuclide {1, 0});
        if (!slot)
            return std::nullopt;
        parts.emplace_back(c.nuclide.a == 2 ? std::string("D") : symbol_utf8(*slot), c.count);
    }
    return parts;
}

// The caller names the formula; this names the card where it is not the
// formula itself.
Error card_error(std::string_view card, const ncrystal::SetUpFailure& failure)
{
    return Error {0,
        "NCrystal cannot set up " + (card.empty() ? std::string("the card") : "its card " + std::string(card)) + ": "
            + ncrystal_message(failure.message),
        Field::formula,
        DiagnosticKind::error,
        "a card of NCrystal's library (nctool --browse lists them), e.g. ncmat:Al_sg225.ncmat"};
}

} // namespace

Result<NamedCard> read_named_card(std::string_view text, const Options& o)
{
    const std::string configuration = card_configuration(text, o);
    // Catches a bare prefix as well as a temperature with no card before it, as in
    // "ncmat:;temp=20K".
    if (configuration.empty() || configuration.starts_with(";temp="))
        return Error {CARD_PREFIX.size() + 1, "ncmat: needs a card's name, e.g. ncmat:Al_sg225.ncmat", Field::formula};
    ncrystal::SetUp made = ncrystal::set_up(configuration);
    if (!made)
        return card_error({}, made.error());
    auto card = std::move(made).value();
    // The formula has to be worked out before sample_of takes over the card below.
    auto formula = formula_of(card->composition());
    if (!formula)
        return Error {0, "the card's composition has an isotope the calculator cannot name", Field::formula};
    return NamedCard {sample_of(std::move(card)), *formula};
}

// An Error comes back only when the chosen card fails to set up. With no usable card the return is
// empty too, `card` is untouched and `note` says why, so callers must look at `card` to learn
// whether one was found.
std::optional<Error> match_card(
    const Sample& sample, const Options& o, std::optional<NcrystalSample>& card, std::string& note)
{
    auto composition = composition_of(sample);
    std::vector<std::string> cards;
    if (composition)
        cards = ncrystal::cards_for(*composition);
    // The general causes are tested before the empty list; otherwise a missing library or card set
    // would be reported as a material without a card.
    if (auto problem = ncrystal::ncrystal_problem()) {
        note = *problem + "; the free-atom model is used";
        return std::nullopt;
    }
    if (!ncrystal::card_library_installed()) {
        note = "NCrystal's cards are not installed (Debian: libncrystal-data); the free-atom model is used";
        return std::nullopt;
    }
    if (cards.empty()) {
        note = "NCrystal has no card for " + base::quoted(sample.formula) + "; the free-atom model is used";
        return std::nullopt;
    }
    if (!ncrystal::unambiguous(cards)) {
        std::string names;
        for (const std::string& name : cards)
            names += (names.empty() ? "" : ", ") + name;
        note = base::quoted(sample.formula) + " matches several NCrystal cards (" + names
            + "): name one as ncmat:CARD; the free-atom model is used";
        return std::nullopt;
    }
    ncrystal::SetUp made = ncrystal::set_up(with_options_temperature(cards.front(), o));
    if (!made)
        return card_error(cards.front(), made.error());
    card = sample_of(std::move(made).value());
    // The sample may be denser or lighter than the card's material, so attenuation must follow its
    // own atom count.
    card->atoms_per_cm3 = sample.atoms_per_cm3;
    return std::nullopt;
}

// A named card takes precedence over the model in the options. The density, wavelength and
// thickness of `m` must be set before the call, since ncrystal_at works from them. If no card
// matches, neutron_model still says NCrystal, while m.ncrystal is not filled and m.ncrystal_note
// holds the reason.
std::optional<Error> add_ncrystal(Material& m, const Options& o, const NcrystalSample* named)
{
    m.neutron_model = named != nullptr ? NeutronModel::ncrystal : o.neutron_model;
    if (named != nullptr) {
        m.ncrystal_sample = *named;
        // The sample's own density: the card's unless another was given.
        m.ncrystal_sample->atoms_per_cm3 = m.atoms_per_cm3;
    } else if (o.neutron_model == NeutronModel::ncrystal) {
        if (auto e = match_card(m, o, m.ncrystal_sample, m.ncrystal_note))
            return e;
    }
    if (m.ncrystal_sample)
        m.ncrystal = ncrystal_at(*m.ncrystal_sample, m.wavelength_A, m.thickness_cm);
    return std::nullopt;
}

std::optional<double> card_density(const Formula& formula, std::string_view text, const Options& o)
{
    if (formula.parts.size() != 1)
        return std::nullopt;
    Sample probe;
    // The density of 1.0 is only a trial value to get a Sample: composition_of reads nuclides and
    // counts, and the density returned is the card's. A true result here is an error, which is
    // dropped.
    if (make_sample(formula, text, 1.0, probe, WaterDensities {o.h2o_density, o.d2o_density}))
        return std::nullopt;
    std::optional<NcrystalSample> card;
    std::string note;
    if (match_card(probe, o, card, note) || !card)
        return std::nullopt;
    return card->card_density;
}

// A layer that names a card gets it whatever neutron model the options ask for, with the card's
// density. Other text is read as a formula or solution, and a card is sought only under NCrystal's
// model and when card_may_match allows it.
std::optional<Error> make_layer(Layer& layer, const Options& o, bool card_may_match, std::vector<std::string>& assumed)
{
    const WaterDensities waters {o.h2o_density, o.d2o_density};
    if (names_card(layer.text)) {
        auto named = read_named_card(layer.text, o);
        if (!named)
            return named.error();
        auto parsed = parse_formula(named->formula);
        if (!parsed)
            return parsed.error();
        if (auto e = make_sample(parsed.value(), layer.text, named->sample.card_density, layer.sample, waters))
            return e;
        layer.sample.density_source = DensitySource::card;
        layer.ncrystal = std::move(named->sample);
        // Has to follow make_sample, which works out the layer's density, and the move, which
        // brings in the card's value.
        layer.ncrystal->atoms_per_cm3 = layer.sample.atoms_per_cm3;
        return std::nullopt;
    }
    // Read as the sample's own text is, so that a layer may be a solution.
    auto reading = read_formula_text(layer.text, waters);
    if (!reading)
        return reading.error();
    if (auto e = make_sample(reading->formula, layer.text, std::nullopt, layer.sample, waters))
        return e;
    // Handed over before the matching, so the caller has the assumptions even if the card then
    // fails to set up.
    assumed = std::move(reading->assumed);
    if (o.neutron_model == NeutronModel::ncrystal && card_may_match)
        return match_card(layer.sample, o, layer.ncrystal, layer.model_note);
    // Reached only when card_may_match is false: no lookup is made, and the note explains the
    // free-atom numbers.
    if (o.neutron_model == NeutronModel::ncrystal)
        layer.model_note = "NCrystal has no card for this material (its cards of " + base::quoted(layer.text)
            + " are crystals); the free-atom model is used";
    return std::nullopt;
}

} // namespace detail
} // namespace material
