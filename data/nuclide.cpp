/*
 * Checks slot numbering at compile time, so a mismatch stops the build.
 */
#include "data/nuclide.h"

#include "data/tabula_mod.h"

static_assert(STORE_DEUTERIUM_SLOT == tabula_mod::DEUTERIUM_SLOT);
static_assert(store_slot(DEUTERIUM) == tabula_mod::DEUTERIUM_SLOT);
// Iron-56 has no slot, though plain iron does.
static_assert(store_slot({26, 0}) == 26 && !store_slot({26, 56}) && !store_slot({104, 0}));
