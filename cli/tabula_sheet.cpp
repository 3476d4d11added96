#include "cli/activation_cli.h"
#include "cli/isotopes_cli.h"
#include "cli/material_cli.h"
#include "cli/sheet_cli.h"
#include "cli/svg_cli.h"
#include "data/fill_units.h"
#include "fd_stream.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    fill_element_store();
    if (is_material_invocation(args)) {
        // Straight on the descriptors: a read error must not pass for the end
        // of the input, and rows must reach the file whole.
        FdInputBuffer input_buffer(0);
        FdOutputBuffer output_buffer(1);
        std::istream in(&input_buffer);
        std::ostream out(&output_buffer);
        return run_material(args, in, out, std::cerr);
    }
    if (is_activation_invocation(args))
        return run_activation(args, std::cout, std::cerr);
    if (is_isotopes_invocation(args))
        return run_isotopes(args, std::cout, std::cerr);
    if (is_svg_invocation(args))
        return run_svg(args, std::cout, std::cerr);
    return run_tabula_sheet(args, std::cout, std::cerr);
}
