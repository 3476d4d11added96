#pragma once

// The fill units: each writes its own arrays of the element store with the
// built-in tables, and reads nothing. Start-up runs them once, in the order of
// fill_element_store.

void ATOME(); // symbol, name
void NEUTRONS(); // b_coh, sigma_inc, sigma_abs
void CONFEL(); // config
void DENSITE(); // density
void MASSE(); // weight
void data_x(); // mu_cu, mu_mo, sigma_cu, sigma_mo
void POSITION(); // grid_col, grid_row

// Allocates the store, sets the layout constants and runs every fill unit.
void fill_element_store();
