// Newton's method for two equations in two unknowns.
#pragma once

#include <array>
#include <functional>

#include "base/console.h"

namespace nuva {

using Vector2 = std::array<double, 2>;

struct Linearisation {
    Vector2 residual;
    std::array<Vector2, 2> jacobian;  ///< [equation][variable]
};

/// It is never asked about a point that is not finite, unless that is the start.
using NewtonSystem = std::function<Linearisation(const Vector2&)>;

struct NewtonLimits {
    int max_iterations;
    double step_tolerance;
    double residual_tolerance;
};

struct NewtonResult {
    Vector2 x;
    bool converged;  ///< the residuals at x are below their tolerance
};

/// Shortens each step until the sum of the squared residuals falls, and so ends at a root or at a
/// minimum of that sum. The tolerances hold for the largest residual and the largest relative step.
NewtonResult newt(const NewtonSystem& system, Vector2 start, NewtonLimits limits, Console& console);

/// Takes full steps. The tolerances hold for the sums of the magnitudes of residual and step.
NewtonResult mnewt(const NewtonSystem& system, Vector2 start, NewtonLimits limits,
                   Console& console);

}  // namespace nuva
