// The safety factor across the whole plasma, and the magnetic shear.
#pragma once

#include <vector>

#include "diagnostics/flux_surfaces.h"

namespace nuva {

/// Order of the B-splines through q (quadratic).
inline constexpr int kQOrd = 3;

struct QProfile {
    /// (r/q) dq/dr on the outboard side of each surface, and 0 where q is 0.
    std::vector<double> shear;
    double q_c = 0.0;   ///< q on the magnetic axis
    double qe = 0.0;    ///< q at ψ = 0
    ProfileFit q_coef;  ///< q(ψ) from the edge to the axis
};

QProfile q_profile(const FluxSurfaces& traced);

}  // namespace nuva
