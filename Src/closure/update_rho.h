// The one-fluid density update: solves the Bernoulli equation at every plasma point for a given
// flux. It may move `mach_theta_max`, and for `broot` 0 and 5 it sets `psi_degen`.
#pragma once

#include "closure/density_roots.h"
#include "closure/mach_control.h"
#include "profiles/level.h"

namespace nuva {

/// The roots that each point had last. They only make the next search quicker.
struct RootHistory {
    explicit RootHistory(const Field& rho) : light(rho), heavy(rho) {}

    Field light;
    Field heavy;
};

/// The closest roots are only found for `broot` 0 and 5; the other choices need just one root.
ClosestRoots update_rho(Level& level, const Field& psi, Field& rho, RootHistory& history,
                        Search search);

/// Takes the roots of the smoothed residual, and notes in `fmax_2d` the height of the maximum at
/// each point with two roots. The column `min_ix` of the last closest roots sets `delta_bern`.
ClosestRoots update_rho_gauss(Level& level, const Field& psi, Field& rho, RootHistory& history,
                              Search search, int min_ix, Field& fmax_2d);

/// The width factor of the Gaussian when the closest roots lie in column `min_ix`.
inline double gaussian_width_factor(const Level& level, int min_ix) {
    return level.settings.delta_bern_fact * (level.n() - min_ix);
}

}  // namespace nuva
