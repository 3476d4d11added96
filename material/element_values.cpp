#include "material/element_values.h"

#include "data/element_record.h"
#include "data/tabula_mod.h"
#include "material/numbers.h"

#include <array>
#include <charconv>
#include <source_location>
#include <string>

namespace material {

namespace {

constexpr int LAST_SLOT = STORE_DEUTERIUM_SLOT;

// Symbols are one capital letter and at most one small letter: a table by the
// two letters (the second 0 for none) gives the slot without a search.
struct SymbolTable {
    std::array<std::array<short, 27>, 26> slot {};

    SymbolTable()
    {
        for (int z = FIRST_ELEMENT; z <= LAST_ELEMENT; ++z)
            add(tabula_mod::symbol(z).trimmed(), z);
        add(tabula_mod::symbol(LAST_SLOT).trimmed(), LAST_SLOT);
        // The store writes element 103 as Lw; today's symbol is Lr.
        add("Lr", LAST_ELEMENT);
    }

    void add(std::string_view s, int z)
    {
        if (s.empty() || s.size() > 2 || s[0] < 'A' || s[0] > 'Z')
            return;
        const int second = s.size() == 2 ? s[1] - 'a' + 1 : 0;
        if (second < 0 || second > 26)
            return;
        slot[static_cast<std::size_t>(s[0] - 'A')][static_cast<std::size_t>(second)] = static_cast<short>(z);
    }
};

const SymbolTable& symbols()
{
    static const SymbolTable table;
    return table;
}

// The widened values of every slot, worked once: the calculator reads them
// for each formula, and a batch reads millions of formulas.
struct Widened {
    std::array<double, LAST_SLOT + 1> weight {}, density {}, b_coh {}, sigma_inc {}, sigma_abs {};
    std::array<bool, LAST_SLOT + 1> neutrons_known {}, density_known {};

    Widened()
    {
        for (int z = FIRST_ELEMENT; z <= LAST_SLOT; ++z) {
            if (z > LAST_ELEMENT && z < LAST_SLOT)
                continue;
            const auto i = static_cast<std::size_t>(z);
            weight[i] = widened(tabula_mod::weight(z));
            density[i] = widened(tabula_mod::density(z));
            b_coh[i] = widened(tabula_mod::b_coh(z));
            sigma_inc[i] = widened(tabula_mod::sigma_inc(z));
            sigma_abs[i] = widened(tabula_mod::sigma_abs(z));
            neutrons_known[i] = neutron_values_given(z);
            density_known[i] = density_given(z);
        }
    }
};

const Widened& values()
{
    static const Widened table;
    return table;
}

// The store's slot of a nuclide, for the nuclides the calculator can hold
// (the parser makes only those). A later isotope table answers before this.
[[noreturn, gnu::noinline, gnu::cold]] void no_slot(Nuclide n)
{
    fatal_error("the store holds no nuclide Z " + std::to_string(n.z) + " A " + std::to_string(n.a));
}

inline int slot_of(Nuclide n)
{
    // The exchangeable hydrogen has natural hydrogen's values.
    if (n == EXCHANGEABLE_HYDROGEN)
        return 1;
    const std::optional<int> slot = store_slot(n);
    if (!slot)
        no_slot(n);
    return *slot;
}

std::size_t at(Nuclide n)
{
    return static_cast<std::size_t>(slot_of(n));
}

} // namespace

double widened(float v)
{
    const NumberReading d = read_number(shortest(v), NumberSyntax::decimal);
    return d.status == NumberStatus::ok ? d.value : v;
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
    const int slot = symbols().slot[static_cast<std::size_t>(symbol[0] - 'A')][static_cast<std::size_t>(second)];
    if (slot == 0)
        return std::nullopt;
    return slot == STORE_DEUTERIUM_SLOT ? DEUTERIUM : Nuclide {slot, 0};
}

std::string_view symbol_of(Nuclide n)
{
    if (n == EXCHANGEABLE_HYDROGEN)
        return "Hx";
    return tabula_mod::symbol(slot_of(n)).trimmed();
}

double atomic_weight(Nuclide n)
{
    return values().weight[at(n)];
}

bool neutron_values_known(Nuclide n)
{
    return values().neutrons_known[at(n)];
}

std::optional<NeutronValues> neutron_values(Nuclide n)
{
    const Widened& v = values();
    const std::size_t i = at(n);
    if (!v.neutrons_known[i])
        return std::nullopt;
    return NeutronValues {v.b_coh[i], v.sigma_inc[i], v.sigma_abs[i]};
}

std::optional<double> stored_density(Nuclide n)
{
    const std::size_t i = at(n);
    if (!values().density_known[i])
        return std::nullopt;
    const double d = values().density[i];
    return density_in_grams_per_litre(static_cast<int>(i)) ? d / 1000.0 : d;
}

} // namespace material
