// The Bernoulli equation has no root where the poloidal flow is too fast, and a transonic
// equilibrium needs a flow at which two roots just meet. So a density update moves the amplitude
// `mach_theta_max`, judging each value by the height of the residual's maximum at one point.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "base/console.h"

namespace nuva {

enum class Search { off, transonic };

/// The height of the Bernoulli maximum at one point for a value of `mach_theta_max`.
using PeakHeight = std::function<double(double)>;

struct LimiterRule {
    std::optional<double> floor;  ///< below this the limiter gives up
    bool stay_positive = false;   ///< shorten a step that would pass 0, in place of stopping there
};

struct LimitedMach {
    double mach_theta_max = 0.0;
    bool solvable = false;
};

/// Lowers the amplitude by growing steps until the point has a root. Where no amplitude above 0
/// gives one, the stop names `relaxation`, what the run can change in the relaxation of the level
/// should the solve be diverging.
LimitedMach limit_mach_theta(double mach_theta_max, const PeakHeight& height,
                             std::string_view relaxation, const LimiterRule& rule = {});

struct Ceiling {
    double mach_theta_max = 0.0;
    const char* message = "";
};

/// The largest amplitude, up to the ceiling, at which the point still has a root.
double seek_transonic_mach(double mach_theta_max, const PeakHeight& height, Ceiling ceiling,
                           Console& console);

/// Repeats `pass` until it returns true, which it does when it has got through without lowering the
/// amplitude.
void repeat_until_complete(const std::function<bool()>& pass);

}  // namespace nuva
