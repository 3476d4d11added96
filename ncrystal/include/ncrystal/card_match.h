#pragma once

// Which of NCrystal's library cards describe a material given by its
// composition: how `--model ncrystal` finds the card for "Al", "H2O" or
// "SiO2". A card's composition is read from its file name, which NCrystal's
// library spells as the formula first ("Al2O3_sg167_Corundum.ncmat") or last
// ("Polyethylene_CH2.ncmat"), so that matching sets up no card.

#include <string>
#include <utility>
#include <vector>

namespace ncrystal {

// An element's symbol ("D" for deuterium) and how many atoms of it a formula
// unit has.
using Composition = std::vector<std::pair<std::string, double>>;

// The composition the name of a card gives, or empty when it gives none.
Composition composition_of_card_name(const std::string& file_name);

// The library's cards (file names) whose composition is `composition` atom
// for atom ("CH2": polyethylene), or where none is, in proportion ("C2H4":
// polyethylene and polypropylene); the one of them the usual form at room temperature first (α-iron,
// α-quartz, rutile) where there are several and one is; empty when NCrystal
// cannot be loaded or has no such card.
std::vector<std::string> cards_for(const Composition& composition);

// Whether NCrystal's library of cards is installed (Debian's
// libncrystal-data) where NCrystal looks for it; false too when NCrystal
// cannot be loaded.
bool card_library_installed();

// True when the first of cards_for's answer is the usual form of several, or
// the only card: a match a user need not choose between.
bool unambiguous(const std::vector<std::string>& cards);

} // namespace ncrystal
