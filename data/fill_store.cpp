/*
 * Fills the element store, allocating first because writing unallocated arrays is fatal.
 */
#include "data/fill_units.h"
#include "data/tabula_mod.h"

void fill_element_store()
{
    tabula_mod::allocate_store();
    tabula_mod::set_layout();
    ATOME();
    NEUTRONS();
    CONFEL();
    DENSITE();
    MASSE();
    data_x();
    POSITION();
}
