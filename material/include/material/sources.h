#pragma once

// Where a result's numbers come from: each source that supplied some of
// them, with what it supplied, for the sheet's last lines and the JSON's
// `sources`. Worked from the result, so a batch pays no more than a look at
// its composition.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace material {

struct Material;

// The version of the JSON object's layout: raised when a key changes its
// meaning or goes away, not when one is added.
inline constexpr int JSON_SCHEMA_VERSION = 1;

struct Source {
    std::string_view name; // "xraylib 4 (libxrl.so.11.1.0, as loaded)"
    std::string_view supplies; // "X-ray attenuation, f′, photoabsorption and edges"
};

struct Sources {
    std::array<Source, 8> list {};
    std::size_t count = 0;

    std::span<const Source> all() const { return {list.data(), count}; }
};

// The element tables always (every weight comes from them); the isotope
// compilation where an isotope or a strong absorber's b″ is used; Lynn &
// Seeger where a resonance table is; the X-ray source where X-ray values
// are given, xraylib with the file the loader mapped; Perkins (1988) for a
// molecule's residue volumes; NCrystal for its card.
Sources sources_of(const Material& m);

} // namespace material
