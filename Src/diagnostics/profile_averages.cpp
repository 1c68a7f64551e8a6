/*
 * Averages pressure and density, and their slopes over the flux, around each traced surface. Both
 * fields are splined once, then each surface's average is applied to the value at its points and
 * to a central difference taken across the surface there.
 */
#include "diagnostics/profile_averages.h"

#include <cmath>

namespace nuva {
namespace {

/// How far to either side of a surface its neighbourhood is sampled, in cell diagonals.
constexpr double kNormalStep = 0.1;

double derivative_across(const SurfacePoint& at, double step, const FieldSpline& thing,
                         const FieldSpline& psi) {
    const double scale = step / std::hypot(at.tangent.x, at.tangent.z);
    // The tangent turned by a right angle and scaled to the step: tangent (3, 4) with step 0.1
    // gives (0.08, -0.06). Reversing the tangent swaps the two sample points, which changes the
    // sign of both differences and leaves their quotient as it was.
    const Point normal{scale * at.tangent.z, -scale * at.tangent.x};
    const Point outer{at.point.x + normal.x, at.point.z + normal.z};
    const Point inner{at.point.x - normal.x, at.point.z - normal.z};
    const double dpsi = psi(outer) - psi(inner);
    return dpsi == 0.0 ? 0.0 : (thing(outer) - thing(inner)) / dpsi;
}

}  // namespace

std::vector<ProfileAverages> get_new_avs(const Grid& grid, const FluxSurfaces& traced,
                                         const AveragingTables& tables, const Field& pres,
                                         const Field& dens) {
    // The step follows the grid's resolution: cells of 0.03 by 0.04 have the diagonal 0.05 and
    // give a step of 0.005.
    const double step = kNormalStep * std::hypot(grid.dx, grid.dz);
    const auto profile = [&](const SurfaceAverage& average, const FieldSpline& thing) {
        return ValueAndSlope{average([&](const SurfacePoint& at) { return thing(at.point); }),
                             average([&](const SurfacePoint& at) {
                                 return derivative_across(at, step, thing, traced.bscoef_psi);
                             })};
    };

    const FieldSpline pressure(grid, pres);
    const FieldSpline density(grid, dens);
    std::vector<ProfileAverages> averages;
    for (const SurfaceAverage& average : tables) {
        averages.push_back({profile(average, pressure), profile(average, density)});
    }
    return averages;
}

}  // namespace nuva
