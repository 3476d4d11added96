#pragma once

// A material as one of NCrystal's cards describes it (a .ncmat file with, at
// will, NCrystal's own parameters: "Al_sg225.ncmat;temp=20K"), set up once
// per card and process, and what it does to a slow neutron at any wavelength:
// the scattering per atom split into coherent elastic (the Bragg edges of a
// polycrystal), incoherent elastic and inelastic, and the absorption per atom.
// A polycrystal without texture is all it models: a card set up as a single
// crystal (NCrystal's orientation parameters) is refused. NCrystal is loaded
// on the first set-up, not before (ncrystal_loader.cpp).

#include "base/result.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ncrystal {

// Loads NCrystal if that has not been tried yet. Nothing when its cards can be
// set up, else one line saying why not and what to install; the same line on
// every call.
std::optional<std::string> ncrystal_problem();

// NCrystal's version as it reports it ("3.4.1"), or nothing where it cannot be
// loaded.
std::optional<std::string> ncrystal_version();

// Per atom of the card's composition (NCrystal's averages), in barn.
struct CrossSections {
    double coherent_elastic = 0;
    double incoherent_elastic = 0;
    double inelastic = 0;
    // NCrystal's total scattering: the three above and any small-angle part a
    // card has.
    double scattering = 0;
    double absorption = 0;
    double total() const { return scattering + absorption; }
};

// One element or nuclide of a card and its share of the atoms.
struct Constituent {
    int z = 0;
    int a = 0; // 0 for the natural element
    std::string label; // NCrystal's, "Al", "D", "O"
    double fraction = 0;
};

enum class StateOfMatter { unknown, solid, gas, liquid };

// A set-up card. Its queries are safe from any thread.
class Card {
public:
    struct Handles;
    Card(std::string configuration, std::unique_ptr<Handles> handles);
    ~Card();
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    // The configuration as set up, e.g. "Al_sg225.ncmat;temp=20K".
    const std::string& configuration() const { return configuration_; }
    double density_g_per_cm3() const { return density_; }
    double atoms_per_cubic_angstrom() const { return number_density_; }
    // The temperature the card's numbers are for, in K.
    double temperature_k() const { return temperature_; }
    StateOfMatter state() const { return state_; }
    const std::vector<Constituent>& composition() const { return composition_; }
    // The Bragg edges, the wavelengths 2·d of the card's plane families,
    // longest first (the first is the last edge a cold neutron meets); empty
    // for a card without a crystal structure.
    const std::vector<double>& bragg_edges_angstrom() const { return edges_; }

    // At the wavelength λ > 0 in Å.
    CrossSections at(double wavelength_angstrom) const;

private:
    std::string configuration_;
    std::unique_ptr<Handles> handles_;
    mutable std::mutex mutex_; // NCrystal's processes keep caches of their own
    double density_ = 0;
    double number_density_ = 0;
    double temperature_ = 0;
    StateOfMatter state_ = StateOfMatter::unknown;
    std::vector<Constituent> composition_;
    std::vector<double> edges_;
};

// Why a card could not be set up: NCrystal cannot be loaded, or it refused the
// configuration (its message, one line), or the card is a single crystal.
struct SetUpFailure {
    enum class Kind { library_missing, refused, oriented };
    Kind kind = Kind::refused;
    std::string message;
};

using SetUp = base::Result<std::shared_ptr<const Card>, SetUpFailure>;

// The card `configuration` set up, from the process's cache when it has been
// before (a failure too is kept; the cache holds the 16 last set up). The
// first set-up of a card takes NCrystal 0.04-0.3 s and 20-80 MB; set-ups of
// different cards run one at a time.
SetUp set_up(std::string_view configuration);

// The card when it is already set up (or has failed), without waiting for a
// set-up running in another thread: for a window that must not block.
std::optional<SetUp> set_up_if_ready(std::string_view configuration);

// `configuration` with NCrystal's temperature parameter set to `kelvin`.
std::string with_temperature(std::string_view configuration, double kelvin);

} // namespace ncrystal
