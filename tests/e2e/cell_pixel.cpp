// Where the end-to-end scripts point to reach a cell: the pixel of element
// Z's cell centre in a main window client area of the given size, from the
// table's own geometry and the status bar's height on this display.
//   cell_pixel Z CLIENT_WIDTH CLIENT_HEIGHT             prints "X Y"
//   cell_pixel --area PX PY CLIENT_WIDTH CLIENT_HEIGHT  the pixel of a portion point
//   cell_pixel --inside Z CLIENT_WIDTH CLIENT_HEIGHT    a pixel near the lower right
//       corner inside element Z's cell, clear of its symbol and its lines

#include "data/fill_units.h"
#include "table/cell_geometry.h"
#include "toolkit/placement.h"
#include "toolkit/qt_access.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool area = argc == 6 && std::string(argv[1]) == "--area";
    const bool inside = argc == 5 && std::string(argv[1]) == "--inside";
    if (!area && !inside && argc != 4) {
        std::fprintf(stderr,
            "usage: cell_pixel Z WIDTH HEIGHT | cell_pixel --area PX PY WIDTH HEIGHT | "
            "cell_pixel --inside Z WIDTH HEIGHT\n");
        return 2;
    }
    // The client area's size comes last.
    const int width = std::atoi(argv[argc - 2]);
    const int area_height = std::atoi(argv[argc - 1]) - toolkit::status_bar_height();
    fill_element_store();
    set_table_origin();
    PortionPoint p;
    if (area) {
        p = {std::strtof(argv[2], nullptr), std::strtof(argv[3], nullptr)};
    } else if (inside) {
        const PortionRect r = cell_rect(std::atoi(argv[2]));
        p = {r.x + 0.85f * r.width, r.y + 0.85f * r.height};
    } else {
        p = cell_centre(std::atoi(argv[1]));
    }
    std::printf("%d %d\n", toolkit::portion_to_pixel(width, p.x), toolkit::portion_to_pixel(area_height, p.y));
    return 0;
}
