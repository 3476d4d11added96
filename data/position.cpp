#include "data/fill_units.h"
#include "data/tabula_mod.h"

#include <array>

namespace {

struct GridRun {
    int first_z;
    int last_z;
    int grid_row;
    int first_col;
};

// Cells of the 18-column periodic table as runs of Z that sit side by side in
// one grid row, the column growing by one with Z from first_col. Rows 1 to 7
// are the periods; the lanthanides (Ce to Lu) and actinides (Th to 103) fill
// rows 8 and 9 from column 5, while La and Ac stay in column 3 of their period.
constexpr auto grid_runs = std::to_array<GridRun>({
    {1, 1, 1, 1},
    {2, 2, 1, 18},
    {3, 4, 2, 1},
    {5, 10, 2, 13},
    {11, 12, 3, 1},
    {13, 18, 3, 13},
    {19, 36, 4, 1},
    {37, 54, 5, 1},
    {55, 57, 6, 1},
    {58, 71, 8, 5},
    {72, 86, 6, 4},
    {87, 89, 7, 1},
    {90, 103, 9, 5},
});
static_assert(grid_runs.size() == 13);

// True when the runs follow each other without gap or overlap from Z 1 to 103.
constexpr bool runs_cover_each_z_once()
{
    int next_z = 1;
    for (const GridRun& run : grid_runs) {
        if (run.first_z != next_z || run.last_z < run.first_z)
            return false;
        next_z = run.last_z + 1;
    }
    return next_z == 104;
}
static_assert(runs_cover_each_z_once());

} // namespace

// Writes grid_col then grid_row for Z 1 to 103 in turn; deuterium has no cell.
void POSITION()
{
    for (const GridRun& run : grid_runs) {
        for (int z = run.first_z; z <= run.last_z; ++z) {
            tabula_mod::grid_col.write(z, run.first_col + (z - run.first_z));
            tabula_mod::grid_row.write(z, run.grid_row);
        }
    }
}
