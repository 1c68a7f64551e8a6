// Averages over the flux surfaces, ⟨A⟩ = ∮ A w dl / ∮ w dl, with a weight w = b^p. The weight
// 1/Bpol gives the usual average over the volume between two neighbouring surfaces.
#pragma once

#include <vector>

#include "diagnostics/flux_surfaces.h"

namespace nuva {

/// The average over one surface.
struct SurfaceAverage {
    /// The surface's points, each with the weight w multiplied into its `dl`.
    std::vector<SurfacePoint> points;
    double surf_ave_base = 0.0;  ///< (1/2π) ∮ w dl

    /// ⟨f⟩ for a function f of the SurfacePoint.
    template <class Function>
    double operator()(Function&& f) const {
        return line_integral(points, f) / surf_ave_base;
    }
};

/// One average for each surface.
using AveragingTables = std::vector<SurfaceAverage>;

/// The weight is `ave_base` to the power `ave_option`. A point where that is not finite has none.
AveragingTables surf_ave_setup(const FluxSurfaces& traced, const FieldSpline& ave_base,
                               double ave_option);

/// The average of a field on each surface.
std::vector<double> surf_ave(const AveragingTables& tables, const FieldSpline& ave_thing);

/// Set-up and average in one step, for a weight that is needed once.
std::vector<double> get_thing_ave(const FluxSurfaces& traced, const FieldSpline& base,
                                  const FieldSpline& thing, double base_option);

/// ⟨J_par B⟩ on each surface [A T/m²].
std::vector<double> get_jparb(const AveragingTables& tables, const Grid& grid,
                              const DerivedFields& fields);

}  // namespace nuva
