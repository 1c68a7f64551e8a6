/*
 * Picks a density from the roots that a search found, and reports a search that found none where
 * one was expected.
 */
#include "closure/density_roots.h"

#include "base/stop.h"

namespace nuva {

double DensityRoots::chosen(RootChoice broot, bool in_core) const {
    const bool always_heavy = broot == RootChoice::heavy || broot == RootChoice::heavy_shaped;
    if (!always_heavy && !is_transonic(broot) && broot != RootChoice::light) {
        throw Stop("broot must be 0, 1, 2, 4 or 5",
                   {free_format("I don't understand Broot =", code(broot))});
    }
    // With roots 1 and 4, a transonic point takes 4 in the core and 1 outside.
    const bool take_heavy = always_heavy || (is_transonic(broot) && in_core);
    // A missing root is replaced by the other; 0 means neither exists.
    return take_heavy ? heavy.value_or(light.value_or(0.0)) : light.value_or(heavy.value_or(0.0));
}

void stop_for_roots_out_of_range(const RootSearch& search) {
    throw Stop(concat("the Bernoulli equation at the point (", search.node.i, ", ", search.node.j,
                      ") has no root between the densities ", search.range.lo, " and ",
                      search.range.hi, ": check the adiabatic indices and the flow"));
}

}  // namespace nuva
