#include "numerics/quadrature.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "numerics/value_and_slope.h"

namespace nuva {
namespace {

constexpr double kNodeTolerance = 3e-15;
constexpr int kMaxNewtonSteps = 100;  // about five are needed

/// The Legendre polynomial P_n at -1 < z < 1, by Bonnet's recurrence.
ValueAndSlope legendre(int n, double z) {
    double p = 1.0;
    double p_below = 0.0;
    for (int j = 1; j <= n; ++j) {
        const double p_above = ((2.0 * j - 1.0) * z * p - (j - 1.0) * p_below) / j;
        p_below = p;
        p = p_above;
    }
    return {p, n * (z * p - p_below) / (z * z - 1.0)};
}

/// The points are the zeros of P_nw, which come in pairs about the centre of the interval.
Quadrature gauleg(double x1, double x2, int nw) {
    const auto count = static_cast<std::size_t>(nw);
    const double centre = 0.5 * (x2 + x1);
    const double half_width = 0.5 * (x2 - x1);
    Quadrature rule{std::vector<double>(count), std::vector<double>(count)};
    for (std::size_t i = 0; 2 * i < count; ++i) {
        double z = std::cos(kPi * (static_cast<double>(i) + 0.75) / (nw + 0.5));
        ValueAndSlope p;
        for (int step = 0; step < kMaxNewtonSteps; ++step) {
            p = legendre(nw, z);
            const double before = z;
            z -= p.value / p.slope;
            if (std::abs(z - before) <= kNodeTolerance) break;
        }
        const std::size_t mirror = count - 1 - i;
        rule.points[i] = centre - half_width * z;
        rule.points[mirror] = centre + half_width * z;
        rule.weights[i] = 2.0 * half_width / ((1.0 - z * z) * square(p.slope));
        rule.weights[mirror] = rule.weights[i];
    }
    return rule;
}

}  // namespace

Quadrature set_weights(int nw, double xl, double xr) { return gauleg(xl, xr, std::max(nw, 0)); }

}  // namespace nuva
