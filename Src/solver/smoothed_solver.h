// The one-fluid solver for a transonic equilibrium whose density step is smoothed over a range of
// flux. Lowering the Bernoulli residual by a Gaussian changes the energy of the flow, and the flux
// equation gains the source that belongs to that change.
#pragma once

#include "solver/iteration.h"

namespace nuva {

Convergence ngs_solve_all_gauss(Level& level, Fields& fields, const SolveControl& control,
                                ResidualHistory& history);

}  // namespace nuva
