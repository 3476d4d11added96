#pragma once

// What the calculator says besides its numbers: a value it cannot give.

#include <string>

namespace material {

struct Unavailable {
    std::string probe; // "neutron", or the X-ray energy's key: "cu_ka"
    std::string text; // which elements lack which values
};

} // namespace material
