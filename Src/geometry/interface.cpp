/*
 * Moves the inner interface a small step towards a flux contour. Each call first relaxes either
 * the fraction or psi_e, and on a coarse grid it ends there. Otherwise it follows rays from the
 * centre to the contour of the updated psi_e, fits a new curve through the relaxed radii and
 * classes the grid points against it.
 */
#include "geometry/interface.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/constants.h"
#include "geometry/field_spline.h"
#include "geometry/set_grid.h"
#include "numerics/roots.h"

namespace nuva {
namespace {

constexpr int kSOrd = 4;               ///< order of the flux spline
constexpr double kLevelWeight = 0.5;   ///< relaxation of `fraction` and `psi_e`
constexpr double kMoveWeight = 0.05;   ///< relaxation of the interface
constexpr double kGrowth = 1.01;       ///< of the bracket along a ray
constexpr double kOuterLimit = 0.995;  ///< of the outer radius, where a ray gives up
constexpr int kMostGrowths = 2000;
constexpr int kMostRootSteps = 100;
constexpr double kRootTolerance = 1e-9;

FieldSpline psi_interp_setup(const Grid& grid, const Field& psi) { return {grid, psi, kSOrd}; }

/// The radius at which the ray at `theta` first crosses ψ = psi_e.
std::optional<double> contour_radius(const FieldSpline& psifun, const Boundary& boundary,
                                     double theta, double psi_e) {
    const auto psi_sol = [&, c = std::cos(theta), s = std::sin(theta)](double r) {
        return psifun({boundary.rmajor + r * c, r * s}) - psi_e;
    };
    const double farthest = kOuterLimit * boundary.outer_radius_theta(theta).r;
    // The bracket starts at the centre and ends at half the present radius, so that a crossing
    // well inside the interface is tried first.
    double end = 0.5 * boundary.radius_theta(theta).r;
    for (int growth = 0; growth < kMostGrowths; ++growth) {
        const auto root =
            secroot(psi_sol, {0.0, end}, kMostRootSteps, kRootTolerance, kRootTolerance);
        if (root) return root;
        // About 70 growths double the bracket, so the outer limit normally ends the search long
        // before the cap on growths.
        end *= kGrowth;
        // A radius of 0 would never grow, so it ends the search too.
        if (end <= 0.0 || end > farthest) break;
    }
    return std::nullopt;
}

}  // namespace

void update_interface(const Field& psi, int inter_switch, Boundary& boundary, Grid& grid,
                      RunState& state, Console& console) {
    if (grid.nx() <= inter_switch) {
        state.fraction = std::lerp(state.fraction, state.psi_e / state.psic, kLevelWeight);
    } else {
        // After a restart no coarser level has set the fraction.
        if (state.fraction == 0.0) state.fraction = state.psi_e / state.psic;
        // With psi_e = 0.2, psic = 1 and fraction = 0.4, psi_e becomes 0.3.
        state.psi_e = std::lerp(state.psi_e, state.psic * state.fraction, kLevelWeight);
    }
    if (grid.nx() < inter_switch) return;

    const FieldSpline flux = psi_interp_setup(grid, psi);
    std::vector<double> angles;
    std::vector<double> radii;
    state.inorm = 0.0;
    for (int ray = 0; ray < boundary.theta_points2; ++ray) {
        // The first ray is at 0 and the last at 2π, so the table covers the full turn that
        // value_on_turn relies on; five points lie 90 degrees apart.
        const double theta = kTwoPi * ray / (boundary.theta_points2 - 1);
        const double r_old = boundary.radius_theta(theta).r;
        const std::optional<double> target = contour_radius(flux, boundary, theta, state.psi_e);
        if (!target) console.print("problem in update_interface, theta = ", theta);

        // A ray without a crossing keeps its old radius. From 1.0 towards 1.2 the new radius is
        // 1.01, which adds a relative move of 0.01 to the maximum in inorm.
        const double r_new = std::lerp(r_old, target.value_or(r_old), kMoveWeight);
        state.inorm = std::max(state.inorm, std::abs(r_new / r_old - 1.0));
        angles.push_back(theta);
        radii.push_back(r_new);
    }
    // Replaced only after the loop, because each ray still reads its old radius from this table.
    boundary.r_interface = interp_setup(angles, radii, kROrd);

    console.print("interface error:", state.inorm);
    console.print("      ");
    // The classes depend on the interface, so they are renewed once the new curve is in place.
    set_sort_grid(grid, boundary);
}

}  // namespace nuva
