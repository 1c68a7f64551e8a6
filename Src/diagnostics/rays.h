// Finds a contour of the flux along a fan of rays from one point.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "diagnostics/equilibrium.h"
#include "diagnostics/fits.h"
#include "numerics/roots.h"

namespace nuva {

/// The last ray repeats the direction of the first.
inline constexpr int kRays = 201;

/// Where a ray meets a contour.
struct RayHit {
    double theta = 0.0;  ///< from the direction of increasing R towards increasing z
    double r = 0.0;      ///< distance from the origin of the rays [m]
    Point point;
};

/// A flux for points outside the boundary. It lies below every contour that is looked for, so that
/// each is met inside.
inline double outside_flux(const RunState& state) { return -0.1 * std::abs(state.psic); }

/// The root search of all diagnostics, for a function of order 1.
template <class Function>
std::optional<double> find_root(Function&& function, Interval bracket) {
    constexpr int kMaxSteps = 200;
    constexpr double kTolerance = 1e-6;
    return secroot(function, bracket, kMaxSteps, kTolerance, kTolerance);
}

/// The closed surface ψ = `level` around the magnetic axis. Stops the run if a ray misses it.
std::vector<RayHit> trace_surface(const Equilibrium& equilibrium, const FieldSpline& psi,
                                  double level);

/// The contour ψ = 0 as seen from (rmajor, 0), for the boundary types whose curve carries another
/// flux. A ray that misses it repeats the distance before it; the misses are counted in a warning.
std::vector<RayHit> plasma_boundary(const Equilibrium& equilibrium, Console& console);

}  // namespace nuva
