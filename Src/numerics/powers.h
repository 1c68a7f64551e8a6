// Real powers, which are the dearest arithmetic of a solve.
#pragma once

#include <cmath>

namespace nuva {

/// base^exponent for a base that is often 1 but for rounding, as the density of a plasma at rest is
/// in units of its profile. There the tangent is exact to the last digit.
inline double power_of_ratio(double base, double exponent) {
    const double excess = exponent * (base - 1.0);
    const bool close = std::abs(base - 1.0) < 1e-9 && std::abs(excess) < 1e-9;
    return close ? 1.0 + excess : std::pow(base, exponent);
}

}  // namespace nuva
