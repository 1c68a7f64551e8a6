// The fields from which the coarsest level starts.
#pragma once

#include "profiles/level.h"

namespace nuva {

/// A paraboloid from `psic` at the centre to the boundary flux. `psic` becomes its largest value.
Field guess_soln(Level& level);

/// The profile density of the flux, with the boundary condition applied to both.
Field initialize_density(const Level& level, Field& psi);

/// The paraboloid for both fluxes, with the profile density.
Fields guess_soln_tf(Level& level);

/// Adds the two-fluid fields that describe the same flow as the one-fluid `psi` and `rho`.
/// `profiles` are those of the one-fluid model.
void two_fluid_initial(const Profiles& profiles, const Grid& grid, Fields& fields);

/// The fields that an earlier run saved on a grid of this level's size, with their axis flux.
Fields restart_fields(Level& level);

}  // namespace nuva
