#include "input/element_values.h"

#include "base/fatal_error.h"
#include "data/element_record.h"
#include "input/numbers.h"
#include "isotopes/nuclides.h"

#include <array>
#include <charconv>
#include <deque>
#include <mutex>
#include <source_location>
#include <string>
#include <unordered_map>

namespace material {

namespace {

constexpr int LAST_SLOT = STORE_DEUTERIUM_SLOT;

// Symbols are one capital letter and at most one small letter: a table by the
// two letters (the second 0 for none) gives the nuclide without a search.
// This is the one place a symbol is given its nuclide. It also keeps the
// store's symbols in UTF-8 by slot, for symbol_of to hand out.
struct SymbolTable {
    std::array<std::array<Nuclide, 27>, 26> nuclide {};
    std::array<std::string, LAST_SLOT + 1> text {};

    SymbolTable()
    {
        for (int z = FIRST_ELEMENT; z <= LAST_ELEMENT; ++z)
            add(text[static_cast<std::size_t>(z)] = symbol_utf8(z), {z, 0});
        add(text[LAST_SLOT] = symbol_utf8(LAST_SLOT), DEUTERIUM);
        // The store writes element 103 as Lw; today's symbol is Lr.
        add("Lr", {LAST_ELEMENT, 0});
        // Tritium, which the store does not hold; the isotope table gives its values.
        add("T", TRITIUM);
    }

    void add(std::string_view s, Nuclide n)
    {
        if (s.empty() || s.size() > 2 || s[0] < 'A' || s[0] > 'Z')
            return;
        const int second = s.size() == 2 ? s[1] - 'a' + 1 : 0;
        if (second < 0 || second > 26)
            return;
        nuclide[static_cast<std::size_t>(s[0] - 'A')][static_cast<std::size_t>(second)] = n;
    }
};

const SymbolTable& symbols()
{
    static const SymbolTable table;
    return table;
}

// b″ as the compilation gives it: measured where the table has it, else
// from σ_abs = 2λ b″ (B-10 1.07 fm, Eu 1.26 fm, Gd-157 72 fm, as Sears lists
// them) for an isotope and for a resonant natural element. Other natural
// elements keep 0, so that their σ_coh stays the store's 4π b′².
enum class Row { natural, isotope };
// One b″ per nuclide: σ_coh = 4π|b|² takes the b″ of the σ_abs the
// calculator uses, b″ = σ_abs/(2λ) at 1.798 Å, as the imaginary SLD does,
// not a measured b″ that disagrees with it (Cd-113's 12 fm against the
// 5.73 fm of its 20600 b). A natural element has one only where the table
// gives it one or flags its absorption as resonant; `stored_sigma_abs` is
// then the store's, which the element's own σ_abs is.
double imaginary_part_fm(const isotopes::Nuclide& row, Row kind, double stored_sigma_abs = 0)
{
    if (kind == Row::isotope)
        return isotopes::absorption_b_imag_fm(row).value_or(row.b_coh_imag_fm.value_or(0));
    if (row.b_coh_imag_fm || row.energy_dependent)
        return stored_sigma_abs / (2000 * isotopes::reference_wavelength_angstrom);
    return 0;
}

// The widened values of every slot, worked once: the calculator reads them
// for each formula, and a batch reads millions of formulas.
struct Widened {
    std::array<double, LAST_SLOT + 1> weight {}, density {}, b_coh {}, b_coh_imag {}, sigma_inc {}, sigma_abs {};
    std::array<bool, LAST_SLOT + 1> neutrons_known {}, density_known {};

    Widened()
    {
        for (int z = FIRST_ELEMENT; z <= LAST_SLOT; ++z) {
            if (z > LAST_ELEMENT && z < LAST_SLOT)
                continue;
            const auto i = static_cast<std::size_t>(z);
            const ElementRecord r = element_record(z);
            weight[i] = widened(r.weight);
            density[i] = widened(r.density);
            b_coh[i] = widened(r.b_coh);
            sigma_inc[i] = widened(r.sigma_inc);
            sigma_abs[i] = widened(r.sigma_abs);
            neutrons_known[i] = neutron_values_given(r);
            density_known[i] = density_given(r);
            // The store has no imaginary part of b; the strong absorbers that
            // the isotope table's natural row marks take it from σ_abs.
            if (const isotopes::Nuclide* row = isotopes::find(z, 0); row && z <= LAST_ELEMENT)
                b_coh_imag[i] = imaginary_part_fm(*row, Row::natural, sigma_abs[i]) / 10;
        }
    }
};

const Widened& values()
{
    static const Widened table;
    return table;
}

// Whether the store holds a nuclide's values; every other nuclide the parser
// makes is an isotope of the table. The exchangeable hydrogen has natural
// hydrogen's (slot_of).
inline bool in_store(Nuclide n)
{
    return n.a == 0 || n == DEUTERIUM || n == EXCHANGEABLE_HYDROGEN;
}

// The table's row of an isotope the store does not hold. The parser makes
// only nuclides that have one (known_isotope).
[[noreturn, gnu::noinline, gnu::cold]] void no_row(Nuclide n)
{
    fatal_error("no values for the nuclide Z " + std::to_string(n.z) + " A " + std::to_string(n.a));
}

const isotopes::Nuclide& row_of(Nuclide n)
{
    const isotopes::Nuclide* row = isotopes::find(n.z, n.a);
    if (!row)
        no_row(n);
    return *row;
}

inline int slot_of(Nuclide n)
{
    // The exchangeable hydrogen has natural hydrogen's values.
    if (n == EXCHANGEABLE_HYDROGEN)
        return 1;
    const std::optional<int> slot = store_slot(n);
    if (!slot)
        no_row(n);
    return *slot;
}

std::size_t at(Nuclide n)
{
    return static_cast<std::size_t>(slot_of(n));
}

// The names of the isotopes, "Li[6]", made once on the first request and
// kept, so that symbol_of can hand out a view of them.
std::string_view isotope_name(Nuclide n)
{
    static std::mutex guard;
    static std::unordered_map<Nuclide, std::string_view> names;
    static std::deque<std::string> texts;
    const std::lock_guard lock(guard);
    if (auto it = names.find(n); it != names.end())
        return it->second;
    std::string text = symbols().text[static_cast<std::size_t>(n.z)];
    text += '[' + std::to_string(n.a) + ']';
    texts.push_back(std::move(text));
    return names[n] = texts.back();
}

} // namespace

double widened(float v)
{
    const NumberReading d = read_number(shortest(v), NumberSyntax::decimal);
    return d ? *d : v;
}

std::optional<Nuclide> nuclide_of_symbol(std::string_view symbol)
{
    if (symbol.empty() || symbol.size() > 2 || symbol[0] < 'A' || symbol[0] > 'Z')
        return std::nullopt;
    int second = 0;
    if (symbol.size() == 2) {
        if (symbol[1] < 'a' || symbol[1] > 'z')
            return std::nullopt;
        second = symbol[1] - 'a' + 1;
    }
    if (symbol == "Hx")
        return EXCHANGEABLE_HYDROGEN;
    const Nuclide n = symbols().nuclide[static_cast<std::size_t>(symbol[0] - 'A')][static_cast<std::size_t>(second)];
    if (n.z == 0)
        return std::nullopt;
    return n;
}

std::optional<Nuclide> known_isotope(int z, int a)
{
    if (z < FIRST_ELEMENT || z > LAST_ELEMENT || a <= 0)
        return std::nullopt;
    if (z == 1 && a == 2)
        return DEUTERIUM;
    if (!isotopes::find(z, a))
        return std::nullopt;
    return Nuclide {z, a};
}

std::vector<int> known_mass_numbers(int z)
{
    return isotopes::isotopes_of(z);
}

std::string_view symbol_of(Nuclide n)
{
    if (n == TRITIUM)
        return "T";
    if (n == EXCHANGEABLE_HYDROGEN)
        return "Hx";
    if (!in_store(n))
        return isotope_name(n);
    return symbols().text[at(n)];
}

double atomic_weight(Nuclide n)
{
    if (!in_store(n))
        return row_of(n).mass_u;
    return values().weight[at(n)];
}

std::optional<NeutronValues> neutron_values(Nuclide n)
{
    if (!in_store(n)) {
        const isotopes::Nuclide& r = row_of(n);
        if (!(r.b_coh_fm && r.sigma_inc_b && r.sigma_abs_b))
            return std::nullopt;
        return NeutronValues {
            *r.b_coh_fm / 10, *r.sigma_inc_b, *r.sigma_abs_b, imaginary_part_fm(r, Row::isotope) / 10};
    }
    const Widened& v = values();
    const std::size_t i = at(n);
    if (!v.neutrons_known[i])
        return std::nullopt;
    return NeutronValues {v.b_coh[i], v.sigma_inc[i], v.sigma_abs[i], v.b_coh_imag[i]};
}

bool from_isotope_table(Nuclide n)
{
    return !in_store(n);
}

bool imaginary_part_from_table(Nuclide n)
{
    return n.a == 0 && n.z >= FIRST_ELEMENT && n.z <= LAST_ELEMENT
        && values().b_coh_imag[static_cast<std::size_t>(n.z)] != 0;
}

bool resonant_isotope(Nuclide n)
{
    return !in_store(n) && row_of(n).energy_dependent;
}

std::optional<double> stored_density(Nuclide n)
{
    if (!in_store(n))
        return std::nullopt;
    const std::size_t i = at(n);
    if (!values().density_known[i])
        return std::nullopt;
    const double d = values().density[i];
    return density_in_grams_per_litre(static_cast<int>(i)) ? d / 1000.0 : d;
}

} // namespace material
