// The global quantities as a user sees them.
#pragma once

#include "diagnostics/global_quantities.h"

namespace nuva {

/// Prints the five chief results and writes "qstar.out" and, for `broot` 4 and 5, "B_av.out".
void report_global_quantities(const Equilibrium& equilibrium, const GlobalQuantities& global,
                              Console& console);

}  // namespace nuva
