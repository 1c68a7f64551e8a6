// Pressure and density as profiles over the flux. With flow neither is constant on a surface, so
// their values and their derivatives by ψ are averaged around it.
#pragma once

#include <vector>

#include "diagnostics/surface_average.h"
#include "numerics/value_and_slope.h"

namespace nuva {

/// The value of a member is ⟨A⟩ and its slope ⟨∂A/∂ψ⟩, the derivative taken across the surface.
struct ProfileAverages {
    ValueAndSlope pres;
    ValueAndSlope dens;
};

/// One entry for each surface. A point across which the flux is flat has the derivative 0.
std::vector<ProfileAverages> get_new_avs(const Grid& grid, const FluxSurfaces& traced,
                                         const AveragingTables& tables, const Field& pres,
                                         const Field& dens);

}  // namespace nuva
