#include "ncrystal/card_match.h"

#include "ncrystal_loader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <string_view>

namespace ncrystal {
namespace {

// The element symbols a card's formula can name, and D.
constexpr std::array<std::string_view, 119> symbols {"H",
    "D",
    "He",
    "Li",
    "Be",
    "B",
    "C",
    "N",
    "O",
    "F",
    "Ne",
    "Na",
    "Mg",
    "Al",
    "Si",
    "P",
    "S",
    "Cl",
    "Ar",
    "K",
    "Ca",
    "Sc",
    "Ti",
    "V",
    "Cr",
    "Mn",
    "Fe",
    "Co",
    "Ni",
    "Cu",
    "Zn",
    "Ga",
    "Ge",
    "As",
    "Se",
    "Br",
    "Kr",
    "Rb",
    "Sr",
    "Y",
    "Zr",
    "Nb",
    "Mo",
    "Tc",
    "Ru",
    "Rh",
    "Pd",
    "Ag",
    "Cd",
    "In",
    "Sn",
    "Sb",
    "Te",
    "I",
    "Xe",
    "Cs",
    "Ba",
    "La",
    "Ce",
    "Pr",
    "Nd",
    "Pm",
    "Sm",
    "Eu",
    "Gd",
    "Tb",
    "Dy",
    "Ho",
    "Er",
    "Tm",
    "Yb",
    "Lu",
    "Hf",
    "Ta",
    "W",
    "Re",
    "Os",
    "Ir",
    "Pt",
    "Au",
    "Hg",
    "Tl",
    "Pb",
    "Bi",
    "Po",
    "At",
    "Rn",
    "Fr",
    "Ra",
    "Ac",
    "Th",
    "Pa",
    "U",
    "Np",
    "Pu",
    "Am",
    "Cm",
    "Bk",
    "Cf",
    "Es",
    "Fm",
    "Md",
    "No",
    "Lr",
    "Rf",
    "Db",
    "Sg",
    "Bh",
    "Hs",
    "Mt",
    "Ds",
    "Rg",
    "Cn",
    "Nh",
    "Fl",
    "Mc",
    "Lv",
    "Ts",
    "Og"};

bool is_symbol(std::string_view s)
{
    return std::find(symbols.begin(), symbols.end(), s) != symbols.end();
}

// "Al2O3" as {Al 2, O 3}; empty unless the whole text is symbols and counts.
Composition parse_formula(std::string_view text)
{
    Composition parts;
    size_t i = 0;
    while (i < text.size()) {
        if (!std::isupper(static_cast<unsigned char>(text[i])))
            return {};
        size_t end = i + 1;
        if (end < text.size() && std::islower(static_cast<unsigned char>(text[end])) && is_symbol(text.substr(i, 2)))
            ++end;
        std::string symbol(text.substr(i, end - i));
        if (!is_symbol(symbol))
            return {};
        double count = 0;
        size_t digits = end;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
            count = count * 10 + (text[digits++] - '0');
        if (digits == end)
            count = 1;
        auto same = std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.first == symbol; });
        if (same != parts.end())
            same->second += count;
        else
            parts.emplace_back(symbol, count);
        i = digits;
    }
    return parts;
}

// Element to share of the atoms, for comparing in proportion.
std::map<std::string, double> shares(const Composition& composition)
{
    double total = 0;
    for (const auto& [symbol, count] : composition)
        total += count;
    std::map<std::string, double> out;
    for (const auto& [symbol, count] : composition)
        if (total > 0)
            out[symbol] += count / total;
    return out;
}

bool same_proportions(const Composition& a, const Composition& b)
{
    auto sa = shares(a);
    auto sb = shares(b);
    if (sa.size() != sb.size())
        return false;
    for (const auto& [symbol, share] : sa) {
        auto other = sb.find(symbol);
        if (other == sb.end() || std::abs(other->second - share) > 1e-6)
            return false;
    }
    return true;
}

// The form a user means by a bare formula where the library has several: the
// one stable at room temperature, or the usual one.
constexpr std::string_view usual_forms[] = {"Fe_sg229_Iron-alpha.ncmat",
    "SiO2-alpha_sg154_AlphaQuartz.ncmat",
    "TiO2_sg136_Rutile.ncmat",
    "ZrO2_sg14_Zirconia.ncmat",
    "Ca_sg225.ncmat"};

bool is_usual_form(std::string_view card)
{
    return std::find(std::begin(usual_forms), std::end(usual_forms), card) != std::end(usual_forms);
}

// The names of the cards in NCrystal's own data library.
std::vector<std::string> library_cards()
{
    const detail::NcrystalApi* api = detail::ncrystal();
    if (api == nullptr)
        return {};
    unsigned n = 0;
    char** list = nullptr;
    api->get_file_list(&n, &list);
    std::vector<std::string> names;
    // Entries come as name, where, source ("stdlib" for the library, where
    // a file in the current directory says "relpath"), priority.
    for (unsigned i = 0; i + 3 < n; i += 4) {
        std::string_view name = list[i];
        std::string_view source = list[i + 2];
        if (source == "stdlib" && name.ends_with(".ncmat"))
            names.emplace_back(name);
    }
    if (list != nullptr)
        api->dealloc_stringlist(n, list);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

Composition composition_of_card_name(const std::string& file_name)
{
    std::string_view name = file_name;
    if (!name.ends_with(".ncmat"))
        return {};
    name.remove_suffix(6);
    // The two waters name their formula inside a word.
    if (name.starts_with("LiquidWaterH2O"))
        return parse_formula("H2O");
    if (name.starts_with("LiquidHeavyWaterD2O"))
        return parse_formula("D2O");
    std::vector<std::string_view> tokens;
    for (size_t start = 0;;) {
        size_t end = name.find('_', start);
        tokens.push_back(name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::string_view first = tokens.front();
    // "PbO-alpha_sg129_Litharge", "SiO2-beta_sg180_BetaQuartz": the form
    // follows the formula.
    if (auto dash = first.find('-'); dash != std::string_view::npos)
        first = first.substr(0, dash);
    bool crystal = tokens.size() > 1 && tokens[1].starts_with("sg");
    bool gas = tokens.size() > 1 && tokens[1] == "Gas";
    if (crystal || gas || tokens.size() == 1)
        return parse_formula(first);
    return parse_formula(tokens.back());
}

namespace {

bool same_counts(const Composition& a, const Composition& b)
{
    auto sorted = [](Composition c) {
        std::sort(c.begin(), c.end());
        return c;
    };
    return sorted(a) == sorted(b);
}

} // namespace

namespace {

struct Named {
    std::string card;
    Composition composition;
};

// The library is listed and its names read once per process: a batch asks
// for every line.
const std::vector<Named>& named_library()
{
    static const std::vector<Named> library = [] {
        std::vector<Named> named;
        for (std::string& card : library_cards()) {
            Composition c = composition_of_card_name(card);
            if (!c.empty())
                named.push_back({std::move(card), std::move(c)});
        }
        return named;
    }();
    return library;
}

} // namespace

bool card_library_installed()
{
    return !named_library().empty();
}

std::vector<std::string> cards_for(const Composition& composition)
{
    // Polyethylene (CH2) and polypropylene (C3H6) have one proportion: a
    // formula written as a card writes it picks that card alone.
    const std::vector<Named>& library = named_library();
    std::vector<std::string> found, exact;
    for (const auto& [card, of_card] : library) {
        if (!same_proportions(of_card, composition))
            continue;
        found.push_back(card);
        if (same_counts(of_card, composition))
            exact.push_back(card);
    }
    if (!exact.empty())
        found = exact;
    // The usual forms first, each kind in the library's order. Two passes
    // rather than std::stable_partition, whose buffer libstdc++ 12 takes from
    // a function that clang 19 warns is deprecated.
    std::vector<std::string> ordered;
    ordered.reserve(found.size());
    for (const bool usual : {true, false})
        for (const std::string& card : found)
            if (is_usual_form(card) == usual)
                ordered.push_back(card);
    return ordered;
}

bool unambiguous(const std::vector<std::string>& cards)
{
    return cards.size() == 1 || (!cards.empty() && is_usual_form(cards.front()));
}

} // namespace ncrystal
