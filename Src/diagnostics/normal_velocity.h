// The poloidal flow on a surface of given q, and how much of it crosses that surface.
#pragma once

#include <vector>

#include "diagnostics/q_profile.h"
#include "diagnostics/rays.h"

namespace nuva {

struct FlowSample : RayHit {
    double vpol = 0.0;     ///< poloidal speed [m/s]
    double vnorm = 0.0;    ///< velocity along (Bz, -BR)/Bpol; 0 where there is no poloidal field
    double v_ratio = 0.0;  ///< vnorm/vpol, and 1e9 where the plasma is at rest
};

struct NormalVelocity {
    NormalVelocityRequest request;
    double psi = 0.0;  ///< flux of the surface
    std::vector<FlowSample> samples;
};

/// One entry for each `q_vnorm` that lies between q of the innermost and of the outermost surface.
std::vector<NormalVelocity> normal_velocities(const Equilibrium& equilibrium,
                                              const DerivedFields& fields,
                                              const FluxSurfaces& traced, const QProfile& q);

}  // namespace nuva
