#pragma once

// Whether this process has a shared library mapped, as the kernel reports it.

#include <fstream>
#include <string>
#include <string_view>

// `name` is the library's file name up to its version, e.g. "libxrl.so".
inline bool library_mapped(std::string_view name)
{
    std::ifstream maps("/proc/self/maps");
    const std::string wanted = "/" + std::string(name);
    std::string line;
    while (std::getline(maps, line))
        if (line.find(wanted) != std::string::npos)
            return true;
    return false;
}
