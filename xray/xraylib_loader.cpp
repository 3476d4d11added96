#include "xraylib_loader.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

// How xraylib gets into the process. The library links no xraylib: the
// viewer links this library for its calculator, and a program that maps a
// 17 MB library with its data at start-up pays for it in start-up time and
// memory even when no X-ray value is ever asked for. Instead the first query
// asks the system's loader for libxrl by its versioned soname
// (TABULA_XRL_SONAME, read off the development symlink at configure time, so
// "libxrl.so.11" for xraylib 4), exactly as the loader would resolve a linked
// library: through its cache and the system's library directories. No path
// is built here, none is taken from the current directory or from a variable
// of our own, and the soname pins the ABI of the header the function types
// come from. RTLD_LOCAL keeps xraylib's symbols out of the global scope.
// The handle is never closed: the functions stay valid until exit.

namespace xray::detail {
namespace {

struct Loaded {
    std::optional<XraylibApi> api;
    std::string problem;
    std::string file;
};

// The file the loader mapped for the soname, with the symlinks resolved:
// "libxrl.so.11.1.0". xraylib 4 exports no version of its own, so this is
// the most a result can say of which build it used.
std::string mapped_file(const void* symbol)
{
    Dl_info info {};
    if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr)
        return {};
    char real[PATH_MAX];
    const char* path = realpath(info.dli_fname, real) != nullptr ? real : info.dli_fname;
    const std::string text(path);
    const std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

template <typename Fn>
bool resolve(void* handle, const char* name, Fn& slot, std::string& problem)
{
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        problem = std::string(TABULA_XRL_SONAME) + " lacks " + name + "; install xraylib 4 (Debian: libxrl11)";
        return false;
    }
    slot = reinterpret_cast<Fn>(symbol);
    return true;
}

Loaded load()
{
    Loaded loaded;
    void* handle = dlopen(TABULA_XRL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        loaded.problem = std::string("X-ray values need xraylib, which cannot be loaded (")
            + (why != nullptr ? why : TABULA_XRL_SONAME) + "); install xraylib 4 (Debian: libxrl11)";
        return loaded;
    }
    XraylibApi api;
    std::string& problem = loaded.problem;
    bool ok = resolve(handle, "CS_Total", api.cs_total, problem) && resolve(handle, "CSb_Total", api.csb_total, problem)
        && resolve(handle, "CSb_Photo", api.csb_photo, problem) && resolve(handle, "Fi", api.fi, problem)
        && resolve(handle, "Fii", api.fii, problem) && resolve(handle, "AtomicWeight", api.atomic_weight, problem)
        && resolve(handle, "EdgeEnergy", api.edge_energy, problem)
        && resolve(handle, "LineEnergy", api.line_energy, problem) && resolve(handle, "RadRate", api.rad_rate, problem)
        && resolve(handle, "SymbolToAtomicNumber", api.symbol_to_atomic_number, problem)
        && resolve(handle, "xrl_error_free", api.error_free, problem);
    if (ok) {
        loaded.api = api;
        loaded.file = mapped_file(reinterpret_cast<const void*>(api.cs_total));
    }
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

const XraylibApi* xraylib()
{
    const Loaded& loaded = loaded_once();
    return loaded.api ? &*loaded.api : nullptr;
}

const std::string& xraylib_load_problem()
{
    return loaded_once().problem;
}

const std::string& xraylib_file()
{
    return loaded_once().file;
}

} // namespace xray::detail
