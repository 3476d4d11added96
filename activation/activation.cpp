/*
 * Works out what a neutron beam makes of a sample given as a formula text. The text is read into a
 * sample, the sample into target atoms per gram for each isotope, and each isotope's rows of the
 * reaction table into products with their decay and their activity at the rest times. Reading
 * errors end the work early, while anything merely left out becomes a note and the rest goes on.
 * The totals and the time to the limit come last, because they need the whole list of products.
 */
#include "activation/activation.h"

#include "input/element_values.h"
#include "input/formula.h"
#include "input/numbers.h"
#include "input/options.h"
#include "input/solution.h"
#include "isotopes/nuclides.h"
#include "material/contrast_match.h"
#include "material/sample.h"

#include <algorithm>
#include <array>
#include <map>
#include <new>
#include <utility>

namespace activation {

namespace {

constexpr std::array<std::string_view, 4> limits {
    "a gross estimate: the beam is taken as unweakened through the sample (no self-shielding)",
    "decay products are not activated in turn, and a parent's decays all give its daughter",
    "a target is used up only by the reaction of its row, and only where the table gives cross-sections",
    "cross-sections and resonance integrals of IAEA TR-273 (1987); the epithermal part is the resonance "
    "integral over the cadmium ratio, the fast flux the thermal over the fast ratio",
};

// The symbol is asked for with mass number 0, the form used here for a natural element, and the
// mass number is then added after a hyphen: 79 and 197 give "Au-197".
std::string isotope_name(int z, int a)
{
    std::string name(material::symbol_of({z, 0}));
    return name + "-" + std::to_string(a);
}

// The table's own slips, said where they change a sample's answer.
void table_notes(int z, int a, std::vector<std::string>& notes)
{
    for (const Reaction* r : reactions_of(z, a))
        if (r->spreadsheet_half_life_h)
            notes.push_back(std::string(r->product) + ": the table writes its half-life as "
                + std::string(r->half_life_text) + " but worked with " + material::shortest(*r->spreadsheet_half_life_h)
                + " h; the written one is used");
    if (z == 79 && a == 197)
        notes.push_back("Au-199 from two captures (Au-197 to Au-198 to Au-199) is listed in the table under Au-198, "
                        "not Au-197, and so is not made from natural gold here either");
    if (z == 16 && a == 33)
        notes.push_back("S-33 to P-33 (n,p, fast) stands twice in the table and is counted twice, as there");
}

// The sample's formula as target atoms per gram, natural elements made
// into their isotopes by abundance.
struct Targets {
    // Keyed by (Z, A), so atoms of one isotope from several components add up in one entry, and
    // walking the map gives the order by Z, then A, that the products keep.
    std::map<std::pair<int, int>, double> atoms_per_g;
    std::vector<std::string> notes;
};

Targets targets_of(const material::Sample& sample)
{
    Targets t;
    for (const material::Component& c : sample.composition) {
        // Exchangeable hydrogen has a marker nuclide of its own and is activated as H-1. The
        // atomic weight below is still looked up under the original nuclide.
        const Nuclide n = c.nuclide == material::EXCHANGEABLE_HYDROGEN ? Nuclide {1, 0} : c.nuclide;
        // Grams of the component per gram of sample, over grams per mole, times atoms per mole.
        // Pure gold gives 1 / 196.97 × 6.022e23, about 3.06e21 atoms per gram.
        const double atoms_per_g = c.mass_fraction / material::atomic_weight(c.nuclide) * material::AVOGADRO;
        // A mass number above 0 names one isotope, which needs no splitting. It is added, not
        // assigned, since the same isotope may also come from a natural element in the formula.
        if (n.a > 0) {
            t.atoms_per_g[{n.z, n.a}] += atoms_per_g;
            continue;
        }
        bool any = false;
        for (int a : isotopes::isotopes_of(n.z)) {
            const isotopes::Nuclide* iso = isotopes::find(n.z, a);
            if (iso && iso->abundance_percent && *iso->abundance_percent > 0) {
                // Abundances count atoms, not mass, so they apply directly to the element's atom
                // count: 25 % of 4e21 atoms is 1e21.
                t.atoms_per_g[{n.z, a}] += atoms_per_g * *iso->abundance_percent / 100;
                any = true;
            }
        }
        // An element without any isotope of positive abundance adds no targets. The note tells the
        // reader so, and the other components are still worked out.
        if (!any) {
            // What to write instead: the isotopes the table knows, "Tc[97], Tc[98] or Tc[99]".
            const std::string symbol(material::symbol_of(n));
            const std::vector<int> known = material::known_mass_numbers(n.z);
            std::string instead;
            for (std::size_t i = 0; i < known.size(); ++i)
                instead += (i == 0                         ? ""
                                   : i + 1 == known.size() ? " or "
                                                           : ", ")
                    + symbol + "[" + std::to_string(known[i]) + "]";
            t.notes.push_back(symbol
                + " has no natural isotopic composition in the table, so nothing is worked out for it"
                + (instead.empty() ? std::string() : ": give one of its isotopes, " + instead));
        }
    }
    return t;
}

// Returns the sample or the first error met. Warnings are appended to the caller's list as they
// come up, so some may already be there when an error is returned.
material::Result<material::Sample> sample_of(std::string_view text, std::vector<material::Diagnostic>& warnings)
{
    // Read as the engine's entry reads it, solutions too.
    auto reading = material::read_formula_text(text, {material::H2O_DENSITY, material::D2O_DENSITY});
    if (!reading)
        return reading.error();
    const material::Formula& formula = reading->formula;
    for (const std::string& line : reading->assumed)
        warnings.emplace_back(0, line, material::Field::formula, material::DiagnosticKind::warning);
    warnings.insert(warnings.end(), formula.warnings.begin(), formula.warnings.end());
    // The composition does not depend on the density, which a formula
    // need not give here: any in range serves where it has none of its own.
    const bool own = formula.parts.size() == 1 && formula.parts[0].density;
    material::Sample sample;
    // make_sample fills the sample through its argument and returns a value only on failure, so a
    // true result here is the error.
    if (auto e = material::make_sample(formula,
            text,
            own ? std::nullopt : std::optional<double>(1),
            sample,
            {material::H2O_DENSITY, material::D2O_DENSITY}))
        return *e;
    return sample;
}

} // namespace

// The span views an array that lives as long as the program, so callers may keep it.
std::span<const std::string_view> model_limits()
{
    return limits;
}

material::Result<Activation> activate(std::string_view text, const Settings& settings)
{
    // Running out of memory anywhere in the work becomes an ordinary error result. Other
    // exceptions pass through to the caller.
    try {
        Activation out;
        auto sample = sample_of(text, out.warnings);
        if (!sample)
            return sample.error();
        out.formula = std::string(text);
        out.settings = settings;
        Targets targets = targets_of(sample.value());
        // The notes on elements without a natural composition are moved in first and so head the
        // list. The atom map in targets stays in place for the loop below.
        out.notes = std::move(targets.notes);
        std::vector<std::string> untabulated, no_resonance;
        int fast_left_out = 0;
        std::vector<Decay> decays;
        for (const auto& [key, per_g] : targets.atoms_per_g) {
            const auto [z, a] = key;
            const std::vector<const Reaction*> rows = reactions_of(z, a);
            if (rows.empty())
                untabulated.push_back(isotope_name(z, a));
            table_notes(z, a, out.notes);
            for (const Reaction* r : rows) {
                // This check has to come before irradiate, which divides by the fast ratio for a
                // fast reaction: a ratio of 0 must never get there.
                if (!makes(*r, settings.beam)) {
                    ++fast_left_out;
                    continue;
                }
                // A missing resonance integral matters only where an epithermal part would be
                // added, so thermal reactions are noted, and only from a cadmium ratio of 1
                // upwards.
                if (!r->fast && !r->resonance_b && settings.beam.cd_ratio >= 1)
                    no_resonance.push_back(isotope_name(z, a) + " to " + std::string(r->product));
                Product p;
                p.z = z;
                p.a = a;
                p.target = isotope_name(z, a);
                p.reaction = r;
                p.target_atoms = per_g * settings.mass_g;
                p.decay = irradiate(*r, p.target_atoms, settings.beam, settings.time_s);
                // One activity for each rest time in the order of the settings. The totals and the
                // reports match activities to times by this index alone.
                for (double t : settings.rest_s)
                    p.bq.push_back(p.decay.at(t));
                // Copied before p is moved away on the next line. time_to_limit takes a contiguous
                // run of Decay, so they are gathered apart from the products.
                decays.push_back(p.decay);
                out.products.push_back(std::move(p));
            }
        }
        if (!untabulated.empty()) {
            std::string line = "no reaction in the table (stable or untabulated products) for ";
            for (std::size_t i = 0; i < untabulated.size(); ++i)
                line += (i ? ", " : "") + untabulated[i];
            out.notes.push_back(std::move(line));
        }
        if (!no_resonance.empty()) {
            std::string line = "no resonance integral in the table, so no epithermal part, for ";
            for (std::size_t i = 0; i < no_resonance.size(); ++i)
                line += (i ? ", " : "") + no_resonance[i];
            out.notes.push_back(std::move(line));
        }
        if (fast_left_out)
            out.notes.push_back(std::to_string(fast_left_out) + " fast reaction" + (fast_left_out == 1 ? "" : "s")
                + " left out: give a fast ratio to count them");
        // Sized by the rest times and not by the products, so a sample without products still has
        // a zero total for each time.
        out.total_bq.assign(settings.rest_s.size(), 0);
        for (const Product& p : out.products)
            for (std::size_t i = 0; i < p.bq.size(); ++i)
                out.total_bq[i] += p.bq[i];
        out.time_to_limit_s = time_to_limit(decays, settings.limit_bq);
        return out;
    } catch (const std::bad_alloc&) {
        return material::Error {0, "out of memory", material::Field::result};
    }
}

} // namespace activation
