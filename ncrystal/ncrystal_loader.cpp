#include "ncrystal_loader.h"

#include <dlfcn.h>

#include <optional>

// How NCrystal gets into the process, as xraylib does (xray/xraylib_loader.cpp):
// the library links no NCrystal, because the viewer links it for its
// calculator and a program that maps NCrystal with its C++ runtime at
// start-up pays for it even when no card is ever asked for. The first card
// asks the system's loader for libNCrystal by its versioned soname
// (TABULA_NCRYSTAL_SONAME, read off the development symlink at configure
// time), through its cache and the system's library directories; no path is
// built here. RTLD_LOCAL keeps NCrystal's symbols out of the global scope. The
// handle is never closed: the functions stay valid until exit.

namespace ncrystal::detail {
namespace {

constexpr const char* install_hint = "install NCrystal 3 (Debian: libncrystal1 and libncrystal-data)";

struct Loaded {
    std::optional<NcrystalApi> api;
    std::string problem;
};

template <typename Fn>
bool resolve(void* handle, const char* name, Fn& slot, std::string& problem)
{
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        problem = std::string(TABULA_NCRYSTAL_SONAME) + " lacks " + name + "; " + install_hint;
        return false;
    }
    slot = reinterpret_cast<Fn>(symbol);
    return true;
}

Loaded load()
{
    Loaded loaded;
    void* handle = dlopen(TABULA_NCRYSTAL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        loaded.problem = std::string("NCrystal's model needs libNCrystal, which cannot be loaded (")
            + (why != nullptr ? why : TABULA_NCRYSTAL_SONAME) + "); " + install_hint;
        return loaded;
    }
    NcrystalApi api;
    std::string& problem = loaded.problem;
    bool ok = resolve(handle, "ncrystal_sethaltonerror", api.sethaltonerror, problem)
        && resolve(handle, "ncrystal_setquietonerror", api.setquietonerror, problem)
        && resolve(handle, "ncrystal_error", api.error, problem)
        && resolve(handle, "ncrystal_lasterror", api.lasterror, problem)
        && resolve(handle, "ncrystal_clearerror", api.clearerror, problem)
        && resolve(handle, "ncrystal_version_str", api.version_str, problem)
        && resolve(handle, "ncrystal_create_info", api.create_info, problem)
        && resolve(handle, "ncrystal_create_scatter", api.create_scatter, problem)
        && resolve(handle, "ncrystal_create_absorption", api.create_absorption, problem)
        && resolve(handle, "ncrystal_cast_scat2proc", api.cast_scat2proc, problem)
        && resolve(handle, "ncrystal_cast_abs2proc", api.cast_abs2proc, problem)
        && resolve(handle, "ncrystal_valid", api.valid, problem)
        && resolve(handle, "ncrystal_unref", api.unref, problem)
        && resolve(handle, "ncrystal_isnonoriented", api.isnonoriented, problem)
        && resolve(handle, "ncrystal_crosssection_nonoriented", api.crosssection_nonoriented, problem)
        && resolve(handle, "ncrystal_wl2ekin", api.wl2ekin, problem)
        && resolve(handle, "ncrystal_info_getdensity", api.info_getdensity, problem)
        && resolve(handle, "ncrystal_info_getnumberdensity", api.info_getnumberdensity, problem)
        && resolve(handle, "ncrystal_info_gettemperature", api.info_gettemperature, problem)
        && resolve(handle, "ncrystal_info_getstateofmatter", api.info_getstateofmatter, problem)
        && resolve(handle, "ncrystal_info_nphases", api.info_nphases, problem)
        && resolve(handle, "ncrystal_info_nhkl", api.info_nhkl, problem)
        && resolve(handle, "ncrystal_info_gethkl", api.info_gethkl, problem)
        && resolve(handle, "ncrystal_info_ncomponents", api.info_ncomponents, problem)
        && resolve(handle, "ncrystal_info_getcomponent", api.info_getcomponent, problem)
        && resolve(handle, "ncrystal_create_component_atomdata", api.create_component_atomdata, problem)
        && resolve(handle, "ncrystal_create_atomdata", api.create_atomdata, problem)
        && resolve(handle, "ncrystal_atomdata_getfields", api.atomdata_getfields, problem)
        && resolve(handle, "ncrystal_get_file_list", api.get_file_list, problem)
        && resolve(handle, "ncrystal_dealloc_stringlist", api.dealloc_stringlist, problem)
        && resolve(handle, "ncrystal_clear_caches", api.clear_caches, problem);
    if (!ok)
        return loaded;
    // By default NCrystal prints an error and ends the process; a bad card
    // name is the user's input, which the caller reports and goes on from.
    api.sethaltonerror(0);
    api.setquietonerror(1);
    loaded.api = api;
    return loaded;
}

const Loaded& loaded_once()
{
    // A function-local static: the first caller loads, concurrent first
    // callers wait for it, as the language guarantees.
    static const Loaded once = load();
    return once;
}

} // namespace

const NcrystalApi* ncrystal()
{
    const Loaded& loaded = loaded_once();
    return loaded.api ? &*loaded.api : nullptr;
}

const std::string& ncrystal_load_problem()
{
    return loaded_once().problem;
}

} // namespace ncrystal::detail
