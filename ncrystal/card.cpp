#include "ncrystal/card.h"

#include "ncrystal_loader.h"

#include "base/number_text.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <map>
#include <sstream>

namespace ncrystal {

using detail::NcrystalApi;

// The processes of one card: the whole scattering, each of its parts on its
// own (NCrystal's "comp" parameter), and the absorption.
struct Card::Handles {
    const NcrystalApi* api = nullptr;
    ncrystal_scatter_t scattering {};
    ncrystal_scatter_t coherent_elastic {};
    ncrystal_scatter_t incoherent_elastic {};
    ncrystal_scatter_t inelastic {};
    ncrystal_absorption_t absorption {};
    ncrystal_info_t info {};

    ~Handles()
    {
        for (void* handle : {static_cast<void*>(&scattering),
                 static_cast<void*>(&coherent_elastic),
                 static_cast<void*>(&incoherent_elastic),
                 static_cast<void*>(&inelastic),
                 static_cast<void*>(&absorption),
                 static_cast<void*>(&info)})
            if (api->valid(handle))
                api->unref(handle);
    }
};

namespace {

// NCrystal's last error as one line, and cleared.
std::string take_error(const NcrystalApi& api)
{
    const char* what = api.lasterror();
    std::string message = what != nullptr ? what : "NCrystal gave no reason";
    api.clearerror();
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

double cross_section(const NcrystalApi& api, ncrystal_process_t process, double ekin_ev)
{
    double value = 0;
    api.crosssection_nonoriented(process, ekin_ev, &value);
    return value;
}

std::vector<Constituent> composition_of(const NcrystalApi& api, ncrystal_info_t info)
{
    std::vector<Constituent> parts;
    unsigned n = api.info_ncomponents(info);
    for (unsigned i = 0; i < n; ++i) {
        unsigned index = 0;
        double fraction = 0;
        api.info_getcomponent(info, i, &index, &fraction);
        // A single phase's atoms carry their labels ("Al", "D"); a
        // multiphase card's components, taken through their phases, do not.
        ncrystal_atomdata_t atom
            = api.info_nphases(info) == 0 ? api.create_atomdata(info, index) : api.create_component_atomdata(info, i);
        const char* label = nullptr;
        const char* description = nullptr;
        double mass = 0, incoherent = 0, length = 0, absorption = 0;
        unsigned subcomponents = 0, z = 0, a = 0;
        api.atomdata_getfields(
            atom, &label, &description, &mass, &incoherent, &length, &absorption, &subcomponents, &z, &a);
        parts.push_back({static_cast<int>(z), static_cast<int>(a), label != nullptr ? label : "", fraction});
        api.unref(&atom);
    }
    return parts;
}

// 2·d of each plane family, longest first, families of one d-spacing once.
std::vector<double> edges_of(const NcrystalApi& api, ncrystal_info_t info)
{
    std::vector<double> edges;
    int n = api.info_nhkl(info);
    for (int i = 0; i < n; ++i) {
        int h = 0, k = 0, l = 0, multiplicity = 0;
        double d = 0, f2 = 0;
        api.info_gethkl(info, i, &h, &k, &l, &multiplicity, &d, &f2);
        if (d > 0 && f2 > 0)
            edges.push_back(2 * d);
    }
    std::sort(edges.begin(), edges.end(), std::greater<>());
    edges.erase(
        std::unique(
            edges.begin(), edges.end(), [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::abs(a); }),
        edges.end());
    return edges;
}

// NCrystal 3.4 writes its warnings to std::cout, which for the command line
// is the sheet or the JSON a user asked for. A set-up therefore swaps that
// stream's buffer for the time it runs and drops what it was told (NCrystal's
// notes on its own data, "Discarding 52 edges of provided kernel data");
// set-ups run one at a time, and only the threads that set up cards swap it.
class CaptureCout {
public:
    CaptureCout()
        : previous_(std::cout.rdbuf(captured_.rdbuf()))
    {
    }
    ~CaptureCout() { std::cout.rdbuf(previous_); }
    CaptureCout(const CaptureCout&) = delete;
    CaptureCout& operator=(const CaptureCout&) = delete;

private:
    std::ostringstream captured_;
    std::streambuf* previous_;
};

SetUp set_up_now(const std::string& configuration)
{
    CaptureCout capture;
    const NcrystalApi* api = detail::ncrystal();
    if (api == nullptr)
        return SetUpFailure {SetUpFailure::Kind::library_missing, detail::ncrystal_load_problem()};
    auto handles = std::make_unique<Card::Handles>();
    handles->api = api;
    handles->info = api->create_info(configuration.c_str());
    if (api->error())
        return SetUpFailure {SetUpFailure::Kind::refused, take_error(*api)};
    handles->scattering = api->create_scatter(configuration.c_str());
    if (api->error())
        return SetUpFailure {SetUpFailure::Kind::refused, take_error(*api)};
    if (!api->isnonoriented(api->cast_scat2proc(handles->scattering)))
        return SetUpFailure {SetUpFailure::Kind::oriented,
            "'" + configuration + "' sets up a single crystal; only a polycrystal without texture is modelled"};
    struct Part {
        const char* comp;
        ncrystal_scatter_t* slot;
    } parts[] = {{";comp=coh_elas", &handles->coherent_elastic},
        {";comp=incoh_elas", &handles->incoherent_elastic},
        {";comp=inelas", &handles->inelastic}};
    for (const Part& part : parts) {
        *part.slot = api->create_scatter((configuration + part.comp).c_str());
        if (api->error())
            return SetUpFailure {SetUpFailure::Kind::refused, take_error(*api)};
    }
    handles->absorption = api->create_absorption(configuration.c_str());
    if (api->error())
        return SetUpFailure {SetUpFailure::Kind::refused, take_error(*api)};
    return std::make_shared<const Card>(configuration, std::move(handles));
}

// A card takes 20 to 80 MB. The cache keeps the cards last set up, at most
// this many, so that a batch of many temperatures or cards stays in bounds;
// a card still held by a result lives on until that result goes.
constexpr std::size_t KEPT_CARDS = 16;

struct Cache {
    std::mutex entries_mutex; // held only to read or change the entries
    std::mutex set_up_mutex; // NCrystal's error state is one for the process
    std::map<std::string, SetUp, std::less<>> entries;
    std::deque<std::string> order; // the entries, oldest first
};

Cache& cache()
{
    static Cache once;
    return once;
}

} // namespace

Card::Card(std::string configuration, std::unique_ptr<Handles> handles)
    : configuration_(std::move(configuration))
    , handles_(std::move(handles))
{
    const NcrystalApi& api = *handles_->api;
    ncrystal_info_t info = handles_->info;
    density_ = api.info_getdensity(info);
    number_density_ = api.info_getnumberdensity(info);
    temperature_ = api.info_gettemperature(info);
    switch (api.info_getstateofmatter(info)) {
    case 1:
        state_ = StateOfMatter::solid;
        break;
    case 2:
        state_ = StateOfMatter::gas;
        break;
    case 3:
        state_ = StateOfMatter::liquid;
        break;
    default:
        state_ = StateOfMatter::unknown;
        break;
    }
    composition_ = composition_of(api, info);
    edges_ = edges_of(api, info);
}

Card::~Card() = default;

CrossSections Card::at(double wavelength_angstrom) const
{
    const NcrystalApi& api = *handles_->api;
    double ekin = api.wl2ekin(wavelength_angstrom);
    std::lock_guard lock(mutex_);
    CrossSections sigma;
    sigma.scattering = cross_section(api, api.cast_scat2proc(handles_->scattering), ekin);
    sigma.coherent_elastic = cross_section(api, api.cast_scat2proc(handles_->coherent_elastic), ekin);
    sigma.incoherent_elastic = cross_section(api, api.cast_scat2proc(handles_->incoherent_elastic), ekin);
    sigma.inelastic = cross_section(api, api.cast_scat2proc(handles_->inelastic), ekin);
    sigma.absorption = cross_section(api, api.cast_abs2proc(handles_->absorption), ekin);
    return sigma;
}

std::optional<std::string> ncrystal_problem()
{
    if (detail::ncrystal() != nullptr)
        return std::nullopt;
    return detail::ncrystal_load_problem();
}

std::optional<std::string> ncrystal_version()
{
    const NcrystalApi* api = detail::ncrystal();
    if (api == nullptr)
        return std::nullopt;
    return std::string(api->version_str());
}

SetUp set_up(std::string_view configuration)
{
    Cache& c = cache();
    if (auto ready = set_up_if_ready(configuration))
        return *ready;
    std::lock_guard one_at_a_time(c.set_up_mutex);
    // Another thread may have set it up while this one waited.
    if (auto ready = set_up_if_ready(configuration))
        return *ready;
    SetUp made = set_up_now(std::string(configuration));
    bool forgot = false;
    {
        std::lock_guard lock(c.entries_mutex);
        c.entries.emplace(std::string(configuration), made);
        c.order.emplace_back(configuration);
        while (c.order.size() > KEPT_CARDS) {
            c.entries.erase(c.order.front());
            c.order.pop_front();
            forgot = true;
        }
    }
    // NCrystal keeps what it made for each configuration too: let it go of
    // what no card holds any more.
    if (forgot)
        if (const NcrystalApi* api = detail::ncrystal())
            api->clear_caches();
    return made;
}

std::optional<SetUp> set_up_if_ready(std::string_view configuration)
{
    Cache& c = cache();
    std::lock_guard lock(c.entries_mutex);
    auto found = c.entries.find(configuration);
    if (found == c.entries.end())
        return std::nullopt;
    return found->second;
}

std::string with_temperature(std::string_view configuration, double kelvin)
{
    // The shortest text that reads back as the same number.
    return std::string(configuration) + ";temp=" + base::shortest(kelvin) + "K";
}

} // namespace ncrystal
