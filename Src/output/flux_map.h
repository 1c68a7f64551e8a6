// The flux on the uniform grid of a G-EQDSK file, which other programs differentiate twice.
#pragma once

#include <vector>

#include "diagnostics/equilibrium.h"

namespace nuva {

/// Node k of n as a fraction of the way from the first to the last: exactly 0 and 1 at the ends.
double fraction_of_way(int k, int n);

/// The solved flux at the points that the solver computed, and at the points beside them that
/// the boundary condition set; beyond those, `layers` rings continued linearly from them. Further
/// out the flux keeps what a coarser level or the start left there.
Field continued_flux(const Equilibrium& equilibrium, int layers);

/// The flux at the nx × nz points that divide the box evenly, R fastest. On a uniform grid these
/// are the grid's own values; on a stretched one the continued flux is interpolated locally, far
/// enough out that the points next to the plasma never take a value beyond the continuation.
std::vector<double> uniform_flux_map(const Equilibrium& equilibrium);

}  // namespace nuva
