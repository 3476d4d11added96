#pragma once

// The few NCrystal functions this library calls, loaded on first use. Private
// to the library: only its sources include NCrystal's header.

#include <NCrystal/ncrystal.h>

#include <string>

namespace ncrystal::detail {

// Function pointers typed from NCrystal's own C declarations, so that a header
// whose signatures differ from the ones called here fails to compile.
struct NcrystalApi {
    decltype(&::ncrystal_sethaltonerror) sethaltonerror = nullptr;
    decltype(&::ncrystal_setquietonerror) setquietonerror = nullptr;
    decltype(&::ncrystal_error) error = nullptr;
    decltype(&::ncrystal_lasterror) lasterror = nullptr;
    decltype(&::ncrystal_clearerror) clearerror = nullptr;
    decltype(&::ncrystal_version_str) version_str = nullptr;
    decltype(&::ncrystal_create_info) create_info = nullptr;
    decltype(&::ncrystal_create_scatter) create_scatter = nullptr;
    decltype(&::ncrystal_create_absorption) create_absorption = nullptr;
    decltype(&::ncrystal_cast_scat2proc) cast_scat2proc = nullptr;
    decltype(&::ncrystal_cast_abs2proc) cast_abs2proc = nullptr;
    decltype(&::ncrystal_valid) valid = nullptr;
    decltype(&::ncrystal_unref) unref = nullptr;
    decltype(&::ncrystal_isnonoriented) isnonoriented = nullptr;
    decltype(&::ncrystal_crosssection_nonoriented) crosssection_nonoriented = nullptr;
    decltype(&::ncrystal_wl2ekin) wl2ekin = nullptr;
    decltype(&::ncrystal_info_getdensity) info_getdensity = nullptr;
    decltype(&::ncrystal_info_getnumberdensity) info_getnumberdensity = nullptr;
    decltype(&::ncrystal_info_gettemperature) info_gettemperature = nullptr;
    decltype(&::ncrystal_info_getstateofmatter) info_getstateofmatter = nullptr;
    decltype(&::ncrystal_info_nphases) info_nphases = nullptr;
    decltype(&::ncrystal_info_nhkl) info_nhkl = nullptr;
    decltype(&::ncrystal_info_gethkl) info_gethkl = nullptr;
    decltype(&::ncrystal_info_ncomponents) info_ncomponents = nullptr;
    decltype(&::ncrystal_info_getcomponent) info_getcomponent = nullptr;
    decltype(&::ncrystal_create_component_atomdata) create_component_atomdata = nullptr;
    decltype(&::ncrystal_create_atomdata) create_atomdata = nullptr;
    decltype(&::ncrystal_atomdata_getfields) atomdata_getfields = nullptr;
    decltype(&::ncrystal_get_file_list) get_file_list = nullptr;
    decltype(&::ncrystal_dealloc_stringlist) dealloc_stringlist = nullptr;
    decltype(&::ncrystal_clear_caches) clear_caches = nullptr;
};

// The loaded functions, or nullptr when NCrystal cannot be loaded; the first
// call loads it and tells it to report errors rather than end the process,
// later calls return the same answer.
const NcrystalApi* ncrystal();

// Why ncrystal() is nullptr: one line, empty when it is not.
const std::string& ncrystal_load_problem();

} // namespace ncrystal::detail
