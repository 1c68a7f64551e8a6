// The two-fluid density updates: each solves the Bernoulli equation for `n_den` at every plasma
// point. They may move `mach_theta_max`, and for `broot` 0 and 5 they set the degenerate fluxes.
#pragma once

#include "closure/density_roots.h"
#include "closure/mach_control.h"
#include "profiles/level.h"

namespace nuva {

/// The two roots at each point, and 0 where a point does not have both.
struct RootMaps {
    Field root_diff;  ///< (heavy - light)/(heavy + light)
    Field heavy;
    Field light;
};

struct DensityUpdate {
    ClosestRoots closest;  ///< only found where the light root is sought
    std::optional<RootMaps> maps;
    /// F* wherever the update has computed it: the dearest term of the next sweep.
    GridArray<std::optional<double>> fstar;
    Field fmax_2d;  ///< of the smoothed update: the heights of the maxima
};

/// Where the limiter would have to remove nearly all flow, a point takes its profile density.
DensityUpdate update_rho_tf(Level& level, Fields& fields, Search search);

/// Takes the roots of the smoothed residual. The column `min_ix` sets `delta_bern`.
DensityUpdate update_rho_tf_gauss(Level& level, Fields& fields, Search search, int min_ix = 1);

/// Moves each density only `fix_orp_rho` of the way to its root.
DensityUpdate update_rho_tf_relax(Level& level, Fields& fields, Search search);

/// Lowers the Mach number as far as it takes, and never uses the profile density.
DensityUpdate update_rho_tf_no_patching(Level& level, Fields& fields, Search search);

/// With tighter density bounds and a limiter that stops the run at 0; always fills the root maps.
DensityUpdate update_rho_tf_version_1(Level& level, Fields& fields, Search search);
DensityUpdate update_rho_tf_relax_version_1(Level& level, Fields& fields, Search search);

}  // namespace nuva
