// The two-fluid solvers of one level. An iteration relaxes ψ, takes `psi_diff` from the toroidal
// velocity of the ions, rebuilds the ion flux from the two, and solves for the density.
#pragma once

#include "solver/iteration.h"

namespace nuva {

Convergence ngs_solve_tf(Level& level, Fields& fields, const SolveControl& control,
                         ResidualHistory& history);

/// The same from a first density whose step is smoothed.
Convergence ngs_solve_tf_gauss(Level& level, Fields& fields, const SolveControl& control,
                               ResidualHistory& history);

}  // namespace nuva
