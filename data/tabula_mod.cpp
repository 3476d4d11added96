/*
 * Gives the store's arrays fresh storage, which has to happen before they are filled, and sets the
 * table's layout.
 */
#include "data/tabula_mod.h"

namespace tabula_mod {

void allocate_store()
{
    // Everything is released first because allocate on a live array obtains the new block before
    // freeing the old one.
    symbol.release();
    name.release();
    config.release();
    density.release();
    weight.release();
    b_coh.release();
    sigma_inc.release();
    sigma_abs.release();
    mu_cu.release();
    mu_mo.release();
    sigma_cu.release();
    sigma_mo.release();
    grid_col.release();
    grid_row.release();

    symbol.allocate();
    name.allocate();
    config.allocate();
    density.allocate();
    weight.allocate();
    b_coh.allocate();
    sigma_inc.allocate();
    sigma_abs.allocate();
    mu_cu.allocate();
    mu_mo.allocate();
    sigma_cu.allocate();
    sigma_mo.allocate();
    grid_col.allocate();
    grid_row.allocate();
}

void set_layout()
{
    // Twice each half size stays below its pitch: 0.06 against 0.1, 0.04 against 0.05.
    hit_half_height = 0.03f;
    hit_half_width = 0.02f;
    row_pitch = 0.1f;
    col_pitch = 0.05f;
}

} // namespace tabula_mod
