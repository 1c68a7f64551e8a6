// The roots of a Bernoulli residual in the density. With poloidal flow the residual falls to -∞ at
// both ends and has one maximum between: if that is positive there is a light (supersonic) root
// below it and a heavy (subsonic) root above it. A residual is any callable that takes the density
// and returns a ValueAndSlope.
#pragma once

#include <cmath>
#include <optional>

#include "base/console.h"
#include "base/constants.h"
#include "base/field.h"
#include "numerics/roots.h"
#include "settings/run_state.h"
#include "settings/selectors.h"

namespace nuva {

/// No bracket reaches below this density.
inline constexpr double kLeastDensity = 1e-31;

struct DensityRoots {
    std::optional<double> light;
    std::optional<double> heavy;

    bool any() const { return light || heavy; }

    /// The root that `broot` selects, or else the only one. `in_core` says on which side of the
    /// density step of a transonic equilibrium the point lies.
    double chosen(RootChoice broot, bool in_core) const;
};

/// The point at which the two roots lie closest together, in proportion to their mean.
struct ClosestRoots {
    double min_drho = -1.0;  ///< negative while no point has had two roots
    Node node{1, 1};

    bool found() const { return min_drho >= 0.0; }

    void consider(Node candidate, const DensityRoots& roots) {
        if (!roots.light || !roots.heavy) return;
        const double gap = 2.0 * (*roots.heavy - *roots.light) / (*roots.heavy + *roots.light);
        if (!found() || gap < min_drho) *this = {gap, candidate};
    }
};

/// What the root search of a point needs besides the residual.
struct RootSearch {
    Interval range;
    double xacc = 0.0;
    bool want_light = true;  ///< if false, the light root is only sought when there is no other
    Node node;               ///< for messages

    template <class Residual>
    std::optional<double> solve(Residual&& residual, Interval bracket, Console& console) const {
        constexpr int kMostSteps = 10000;
        return rtsafe(residual, bracket, xacc, kMostSteps, console);
    }
};

/// The density at the maximum of the residual, and the residual there.
template <class Residual>
Sample bernoulli_maximum(Residual&& residual, Interval range, Console& console) {
    constexpr double kPeakTolerance = 1e-10;
    const double peak =
        rtbis([&](double rho) { return residual(rho).slope; }, range, kPeakTolerance, console);
    return {peak, residual(peak).value};
}

[[noreturn]] void stop_for_roots_out_of_range(const RootSearch& search);

/// Scans the range for changes of sign, and looks at the maximum where the scan shows fewer than
/// two. Finds nothing if the maximum is negative.
template <class Residual>
DensityRoots find_roots(Residual&& residual, const RootSearch& search, Console& console) {
    constexpr int kScanSteps = 12;
    const Brackets brackets =
        zbrak([&](double rho) { return residual(rho).value; }, search.range, kScanSteps);
    if (brackets.size() == 1 || brackets.size() > 2) {
        console.print("Found ", brackets.size(), "roots! in ", search.node.i, search.node.j);
    }

    Interval light = brackets[0];
    Interval heavy = brackets[1];
    if (brackets.size() < 2) {
        const Sample peak = bernoulli_maximum(residual, search.range, console);
        if (peak.y == 0.0) return {peak.x, peak.x};
        if (!(peak.y > 0.0)) return {};
        light = {search.range.lo, peak.x};
        heavy = {peak.x, search.range.hi};
    }

    DensityRoots roots;
    roots.heavy = search.solve(residual, heavy, console);
    if (search.want_light || !roots.heavy) roots.light = search.solve(residual, light, console);
    if (!roots.any()) stop_for_roots_out_of_range(search);
    return roots;
}

/// The Gaussian in the flux, 1 at `psi_degen`, by which a smoothed residual is lowered.
inline double degeneracy_weight(const RunState& state, double psi_bern) {
    return std::exp(-state.delta_bern * square((psi_bern - state.psi_degen) / state.psi_max));
}

struct SmoothedRoots {
    DensityRoots roots;
    double fbernmax = 0.0;  ///< the maximum of the plain residual
};

/// The roots of the residual less `weight` times its maximum, which lies in `between`. As the
/// weight nears 1 they close up, so that the density passes from one to the other without a step.
template <class Residual>
SmoothedRoots smooth_roots(Residual&& residual, Interval between, double weight,
                           const RootSearch& search, Console& console) {
    const Sample peak = bernoulli_maximum(residual, between, console);
    const double lowering = weight * peak.y;
    if (!(peak.y - lowering > 0.0)) return {{peak.x, peak.x}, peak.y};

    const auto smoothed = [&](double rho) { return -lowering + residual(rho); };
    return {{search.solve(smoothed, {search.range.lo, peak.x}, console).value_or(between.lo),
             search.solve(smoothed, {peak.x, search.range.hi}, console).value_or(between.hi)},
            peak.y};
}

}  // namespace nuva
