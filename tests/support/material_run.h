#pragma once

// Runs tabula-sheet --material in the test's own process, as the program's
// main would, and collects its status and what it wrote.

#include "cli/material_cli.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome run(std::initializer_list<std::string_view> args, const std::string& input = {})
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const std::vector<std::string_view> list(args);
    const int status = run_material(list, in, out, err);
    return {status, out.str(), err.str()};
}
