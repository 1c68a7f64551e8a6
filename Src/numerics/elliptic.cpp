/*
 * Computes elliptic integrals by replacing three arguments with ones that lie closer together
 * until a short series about their mean is enough. Legendre's forms are reduced to the symmetric
 * ones, rf and rd. The number of steps is bounded, so arguments that do not draw together end in a
 * NaN instead of an endless loop. Invalid arguments are announced by a pause, and if that returns,
 * the calculation goes on with them unchanged.
 */
#include "numerics/elliptic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/constants.h"

namespace nuva {
namespace {

// The series of fifth order are good to rounding once the arguments are this close to their mean.
constexpr double kRfTolerance = 0.0025;
constexpr double kRdTolerance = 0.0015;
// Valid arguments need fewer than twenty.
constexpr int kMaxDuplications = 100;
constexpr double kNoIntegral = std::numeric_limits<double>::quiet_NaN();

struct Arguments {
    double x;
    double y;
    double z;

    double lambda() const {
        // Each root is taken by itself so that a negative argument gives a NaN, even where two
        // negative ones would have a positive product.
        return std::sqrt(x) * (std::sqrt(y) + std::sqrt(z)) + std::sqrt(y) * std::sqrt(z);
    }
    /// Arguments with the same RF that lie four times closer together.
    Arguments duplicated() const {
        // For 0, 1, 1 the shift is 1 and the new arguments are 0.25, 0.5, 0.5: the gap shrinks
        // from 1 to 0.25.
        const double shift = lambda();
        return {0.25 * (x + shift), 0.25 * (y + shift), 0.25 * (z + shift)};
    }
    Arguments deviations_from(double mean) const {
        return {(mean - x) / mean, (mean - y) / mean, (mean - z) / mean};
    }
    /// False if one of them is a NaN.
    bool within(double lo, double hi) const {
        return x >= lo && x <= hi && y >= lo && y <= hi && z >= lo && z <= hi;
    }
};

/// The arguments of the symmetric integrals that make up Legendre's.
Arguments legendre_arguments(double phi, double k) {
    // The product (1 - sk)(1 + sk) keeps digits that 1 - sk * sk would lose when sk is close to 1.
    const double sk = std::sin(phi) * k;
    return {square(std::cos(phi)), (1.0 - sk) * (1.0 + sk), 1.0};
}

}  // namespace

double rf(double x, double y, double z, Console& console) {
    Arguments arguments{x, y, z};
    // Two zeros make a pair sum to 0. For 0, 0, 1 the shift is 0, so the proportions stay as they
    // are and the loop runs out.
    if (!arguments.within(0.0, 3e37) || std::min({x + y, x + z, y + z}) < 1.5e-38) {
        console.pause("invalid arguments in rf");
    }
    for (int step = 0; step < kMaxDuplications; ++step) {
        arguments = arguments.duplicated();
        const double mean = (arguments.x + arguments.y + arguments.z) / 3.0;
        const Arguments d = arguments.deviations_from(mean);
        if (!d.within(-kRfTolerance, kRfTolerance)) continue;
        // The deviations sum to 0, so -d.z * d.z stands for d.z * (d.x + d.y).
        const double e2 = d.x * d.y - d.z * d.z;
        const double e3 = d.x * d.y * d.z;
        return (1.0 + (e2 / 24.0 - 0.1 - 3.0 * e3 / 44.0) * e2 + e3 / 14.0) / std::sqrt(mean);
    }
    return kNoIntegral;
}

double rd(double x, double y, double z, Console& console) {
    Arguments arguments{x, y, z};
    if (!arguments.within(0.0, 4.5e21) || std::min(x + y, z) < 1e-25) {
        console.pause("invalid arguments in rd");
    }
    double sum = 0.0;
    double weight = 1.0;
    for (int step = 0; step < kMaxDuplications; ++step) {
        // Each duplication leaves a term behind, with weights 1, 1/4, 1/16 and so on. It needs the
        // arguments from before the step.
        sum += weight / (std::sqrt(arguments.z) * (arguments.z + arguments.lambda()));
        weight *= 0.25;
        arguments = arguments.duplicated();
        // z counts three times here, so that d.x + d.y + 3 d.z is 0, on which the series below
        // relies.
        const double mean = (arguments.x + arguments.y + 3.0 * arguments.z) / 5.0;
        const Arguments d = arguments.deviations_from(mean);
        if (!d.within(-kRdTolerance, kRdTolerance)) continue;
        const double xy = d.x * d.y;
        const double zz = d.z * d.z;
        const double e2 = xy - 6.0 * zz;
        const double e3 = (3.0 * xy - 8.0 * zz) * d.z;
        const double series = 1.0 + e2 * (-3.0 / 14.0 + 9.0 / 88.0 * e2 - 9.0 / 52.0 * e3) +
                              e3 / 6.0 + zz * (-9.0 / 22.0 * (xy - zz) + 3.0 / 26.0 * xy * d.z);
        return 3.0 * sum + weight * series / (mean * std::sqrt(mean));
    }
    return kNoIntegral;
}

double ellf(double phi, double k, Console& console) {
    const auto [x, y, z] = legendre_arguments(phi, k);
    // The arguments are even in phi, so this factor alone gives the result its sign.
    return std::sin(phi) * rf(x, y, z, console);
}

double elle(double phi, double k, Console& console) {
    const auto [x, y, z] = legendre_arguments(phi, k);
    const double s = std::sin(phi);
    const double first_kind = rf(x, y, z, console);
    return s * (first_kind - square(s * k) * rd(x, y, z, console) / 3.0);
}

}  // namespace nuva
