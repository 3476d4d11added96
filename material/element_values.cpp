#include "material/element_values.h"

#include "data/element_record.h"
#include "data/tabula_mod.h"

#include <array>
#include <charconv>
#include <source_location>
#include <string>

namespace material {

namespace {

static_assert(DEUTERIUM == tabula_mod::DEUTERIUM_SLOT);

// Symbols are one capital letter and at most one small letter: a table by the
// two letters (the second 0 for none) gives the slot without a search.
struct SymbolTable {
    std::array<std::array<short, 27>, 26> slot {};

    SymbolTable()
    {
        for (int z = FIRST_ELEMENT; z <= LAST_ELEMENT; ++z)
            add(tabula_mod::symbol(z).trimmed(), z);
        add(tabula_mod::symbol(DEUTERIUM).trimmed(), DEUTERIUM);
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

// A stored single-precision value as the decimal the table was written with:
// the shortest decimal that reads back as the float, read as a double. So
// 1.0079f is 1.0079, not 1.00790000...2, and hand-worked sums come out even.
double widened(float v)
{
    std::array<char, 32> digits {};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
    double d = v;
    std::from_chars(digits.data(), end, d);
    return d;
}

// The widened values of every slot, worked once: the calculator reads them
// for each formula, and a batch reads millions of formulas.
struct Widened {
    std::array<double, DEUTERIUM + 1> weight {}, density {}, b_coh {}, sigma_inc {}, sigma_abs {};
    std::array<double, LAST_ELEMENT + 1> mu_cu {}, mu_mo {}, sigma_cu {}, sigma_mo {};

    Widened()
    {
        for (int z = FIRST_ELEMENT; z <= DEUTERIUM; ++z) {
            if (z > LAST_ELEMENT && z < DEUTERIUM)
                continue;
            const auto i = static_cast<std::size_t>(z);
            weight[i] = widened(tabula_mod::weight(z));
            density[i] = widened(tabula_mod::density(z));
            b_coh[i] = widened(tabula_mod::b_coh(z));
            sigma_inc[i] = widened(tabula_mod::sigma_inc(z));
            sigma_abs[i] = widened(tabula_mod::sigma_abs(z));
        }
        for (int z = FIRST_ELEMENT; z <= LAST_ELEMENT; ++z) {
            const auto i = static_cast<std::size_t>(z);
            mu_cu[i] = widened(tabula_mod::mu_cu(z));
            mu_mo[i] = widened(tabula_mod::mu_mo(z));
            sigma_cu[i] = widened(tabula_mod::sigma_cu(z));
            sigma_mo[i] = widened(tabula_mod::sigma_mo(z));
        }
    }
};

const Widened& values()
{
    static const Widened table;
    return table;
}

// The index of a slot in the widened tables; bounds as the store has them.
std::size_t at(int slot, int last)
{
    if (slot < FIRST_ELEMENT || slot > last || (slot > LAST_ELEMENT && slot < DEUTERIUM))
        fatal_error("slot " + std::to_string(slot) + " has no element");
    return static_cast<std::size_t>(slot);
}

} // namespace

int slot_of_symbol(std::string_view symbol)
{
    if (symbol.empty() || symbol.size() > 2 || symbol[0] < 'A' || symbol[0] > 'Z')
        return 0;
    int second = 0;
    if (symbol.size() == 2) {
        if (symbol[1] < 'a' || symbol[1] > 'z')
            return 0;
        second = symbol[1] - 'a' + 1;
    }
    return symbols().slot[static_cast<std::size_t>(symbol[0] - 'A')][static_cast<std::size_t>(second)];
}

std::string_view symbol_of(int slot)
{
    return tabula_mod::symbol(slot).trimmed();
}

int electrons_of(int slot)
{
    return slot == DEUTERIUM ? 1 : slot;
}

double atomic_weight(int slot)
{
    return values().weight[at(slot, DEUTERIUM)];
}

bool neutron_values_known(int slot)
{
    // Po, At, Rn, Fr and Ac have no entries at all; after curium the table
    // writes three zeros, which mean no data: no element has all three zero.
    if (!tabula_mod::b_coh.given(slot))
        return false;
    return tabula_mod::b_coh(slot) != 0 || tabula_mod::sigma_inc(slot) != 0 || tabula_mod::sigma_abs(slot) != 0;
}

bool xray_value_known(float value)
{
    return value > 0;
}

std::optional<NeutronValues> neutron_values(int slot)
{
    if (!neutron_values_known(slot))
        return std::nullopt;
    const Widened& v = values();
    const std::size_t i = at(slot, DEUTERIUM);
    return NeutronValues {v.b_coh[i], v.sigma_inc[i], v.sigma_abs[i]};
}

std::optional<double> stored_density(int slot)
{
    const double d = values().density[at(slot, DEUTERIUM)];
    if (!(d > 0))
        return std::nullopt;
    return density_in_grams_per_litre(slot) ? d / 1000.0 : d;
}

namespace {

double stored_mu(int z, XrayLine line)
{
    const std::size_t i = at(z, LAST_ELEMENT);
    return line == XrayLine::cu_ka ? values().mu_cu[i] : values().mu_mo[i];
}

double stored_sigma(int z, XrayLine line)
{
    const std::size_t i = at(z, LAST_ELEMENT);
    return line == XrayLine::cu_ka ? values().sigma_cu[i] : values().sigma_mo[i];
}

} // namespace

std::optional<double> mass_attenuation(int slot, XrayLine line)
{
    if (slot == DEUTERIUM) {
        const double mu_h = stored_mu(1, line);
        if (!xray_value_known(static_cast<float>(mu_h)))
            return std::nullopt;
        return mu_h * atomic_weight(1) / atomic_weight(DEUTERIUM);
    }
    const double mu = stored_mu(slot, line);
    return xray_value_known(static_cast<float>(mu)) ? std::optional<double>(mu) : std::nullopt;
}

std::optional<double> xray_cross_section(int slot, XrayLine line)
{
    const double sigma = stored_sigma(slot == DEUTERIUM ? 1 : slot, line);
    return xray_value_known(static_cast<float>(sigma)) ? std::optional<double>(sigma) : std::nullopt;
}

} // namespace material
