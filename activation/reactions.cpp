/*
 * Finds the table's rows for one target isotope by scanning all of it, keeping table order.
 */
#include "activation/reactions.h"

namespace activation {

std::vector<const Reaction*> reactions_of(int z, int a)
{
    std::vector<const Reaction*> found;
    for (const Reaction& r : all_reactions())
        if (r.z == z && r.a == a)
            found.push_back(&r);
    return found;
}

} // namespace activation
