// The one-fluid solvers of one level: nonlinear red-black over-relaxation of ψ, with the density
// solved anew from the Bernoulli equation after every sweep.
#pragma once

#include "solver/iteration.h"

namespace nuva {

Convergence ngs_solve(Level& level, Fields& fields, const SolveControl& control,
                      ResidualHistory& history);

/// With plain averages for the densities on the cell faces.
Convergence ngs_solve_no_limiter(Level& level, Fields& fields, const SolveControl& control,
                                 ResidualHistory& history);

/// Stops the run unless `psic`, the largest flux of a sweep, is positive.
void require_axis_flux(const Level& level, double psic);

/// Makes `psic` the axis flux, and renews the fluxes that normalise the profiles with it.
void set_axis_flux(Level& level, double psic);

}  // namespace nuva
