#include "data/element_names.h"

#include "data/tabula_mod.h"

#include <array>
#include <utility>

namespace {

// The elements' English names, Z 1 to 103, as IUPAC's recommendations on
// inorganic nomenclature (2005) write them.
constexpr std::array<std::string_view, 103> english_names {"Hydrogen",
    "Helium",
    "Lithium",
    "Beryllium",
    "Boron",
    "Carbon",
    "Nitrogen",
    "Oxygen",
    "Fluorine",
    "Neon",
    "Sodium",
    "Magnesium",
    "Aluminium",
    "Silicon",
    "Phosphorus",
    "Sulfur",
    "Chlorine",
    "Argon",
    "Potassium",
    "Calcium",
    "Scandium",
    "Titanium",
    "Vanadium",
    "Chromium",
    "Manganese",
    "Iron",
    "Cobalt",
    "Nickel",
    "Copper",
    "Zinc",
    "Gallium",
    "Germanium",
    "Arsenic",
    "Selenium",
    "Bromine",
    "Krypton",
    "Rubidium",
    "Strontium",
    "Yttrium",
    "Zirconium",
    "Niobium",
    "Molybdenum",
    "Technetium",
    "Ruthenium",
    "Rhodium",
    "Palladium",
    "Silver",
    "Cadmium",
    "Indium",
    "Tin",
    "Antimony",
    "Tellurium",
    "Iodine",
    "Xenon",
    "Caesium",
    "Barium",
    "Lanthanum",
    "Cerium",
    "Praseodymium",
    "Neodymium",
    "Promethium",
    "Samarium",
    "Europium",
    "Gadolinium",
    "Terbium",
    "Dysprosium",
    "Holmium",
    "Erbium",
    "Thulium",
    "Ytterbium",
    "Lutetium",
    "Hafnium",
    "Tantalum",
    "Tungsten",
    "Rhenium",
    "Osmium",
    "Iridium",
    "Platinum",
    "Gold",
    "Mercury",
    "Thallium",
    "Lead",
    "Bismuth",
    "Polonium",
    "Astatine",
    "Radon",
    "Francium",
    "Radium",
    "Actinium",
    "Thorium",
    "Protactinium",
    "Uranium",
    "Neptunium",
    "Plutonium",
    "Americium",
    "Curium",
    "Berkelium",
    "Californium",
    "Einsteinium",
    "Fermium",
    "Mendelevium",
    "Nobelium",
    "Lawrencium"};

// The other spellings the same recommendations accept.
constexpr std::array<std::pair<int, std::string_view>, 3> other_spellings {{
    {13, "Aluminum"},
    {16, "Sulphur"},
    {55, "Cesium"},
}};

// The plain letters, in lower case, of Latin-1's capitals from 0xC0 to 0xDF
// (0xD7 is ×, no letter). The small letters from 0xE0 on are the same 0x20
// further, but for ÷ and ÿ.
constexpr std::array<std::string_view, 32> plain_capitals {"a",
    "a",
    "a",
    "a",
    "a",
    "a",
    "ae",
    "c",
    "e",
    "e",
    "e",
    "e",
    "i",
    "i",
    "i",
    "i",
    "d",
    "n",
    "o",
    "o",
    "o",
    "o",
    "o",
    "",
    "o",
    "u",
    "u",
    "u",
    "u",
    "y",
    "th",
    "ss"};

// The folded form of one character of Latin-1's code points (and Œ, œ,
// Š, š, Ž, ž, Ÿ, which Windows Latin-1 adds), or nothing for the others.
std::optional<std::string_view> plain(unsigned code)
{
    if (code >= 'A' && code <= 'Z') {
        static constexpr std::string_view lower = "abcdefghijklmnopqrstuvwxyz";
        return lower.substr(code - 'A', 1);
    }
    if (code == 0xFF)
        return "y";
    if (code >= 0xC0 && code <= 0xFE && code != 0xD7 && code != 0xF7)
        return plain_capitals[(code - 0xC0) % 0x20];
    switch (code) {
    case 0x152:
    case 0x153:
        return "oe";
    case 0x160:
    case 0x161:
        return "s";
    case 0x17D:
    case 0x17E:
        return "z";
    case 0x178:
        return "y";
    default:
        return std::nullopt;
    }
}

std::string_view bare(std::string_view name)
{
    if (name.size() > 2 && name.front() == '(' && name.back() == ')')
        return name.substr(1, name.size() - 2);
    return name;
}

// The names of element z, as the store and IUPAC give them, each given to
// `visit` until it returns true.
// The English names and spellings are ASCII, which reads the same in code
// page 1252, so all of them are visited in the store's encoding.
template <typename Visit>
bool any_name(int z, Visit visit)
{
    const std::string_view stored = tabula_mod::name(z).trimmed().bytes();
    if (visit(stored) || (bare(stored) != stored && visit(bare(stored))))
        return true;
    if (z < 1 || z > 103)
        return false;
    if (visit(english_name(z)))
        return true;
    for (const auto& [other_z, spelling] : other_spellings)
        if (other_z == z && visit(spelling))
            return true;
    return false;
}

// How the bytes of a name are to be read.
enum class NameText { latin1, utf8 };

std::string folded(std::string_view text, NameText encoding)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // In UTF-8 a byte from 0x80 on is a letter only as part of a sequence.
        constexpr unsigned no_letter = 0xFFFFFFFF;
        unsigned code = encoding == NameText::latin1 ? code_point(byte) : byte < 0x80 ? byte : no_letter;
        std::size_t length = 1;
        // A two-byte UTF-8 sequence reaches U+07FF: every letter folded here.
        if (encoding == NameText::utf8 && (byte >> 5) == 0x6 && i + 1 < text.size()
            && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            code = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            length = 2;
        }
        if (const std::optional<std::string_view> p = plain(code))
            out += *p;
        else
            out += text.substr(i, length);
        i += length;
    }
    return out;
}

bool names_folded(const std::string& given, int z)
{
    return !given.empty()
        && any_name(z, [&](std::string_view known) { return folded(known, NameText::latin1) == given; });
}

} // namespace

std::string_view english_name(int z)
{
    return z >= 1 && z <= 103 ? english_names[static_cast<std::size_t>(z - 1)] : std::string_view();
}

std::string folded_name(std::string_view utf8)
{
    return folded(utf8, NameText::utf8);
}

std::string folded_name(AnsiView text)
{
    return folded(text.bytes(), NameText::latin1);
}

bool names_element(std::string_view utf8, int z)
{
    return names_folded(folded_name(utf8), z);
}

bool names_element(AnsiView name, int z)
{
    return names_folded(folded_name(name), z);
}

bool name_starts_with(int z, AnsiView typed)
{
    const std::string given = folded_name(typed);
    return !given.empty()
        && any_name(z, [&](std::string_view known) { return folded(known, NameText::latin1).starts_with(given); });
}
