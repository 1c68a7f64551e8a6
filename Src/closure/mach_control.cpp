/*
 * Adjusts the flow amplitude by evaluating the Bernoulli peak at one point for trial values. The
 * limiter steps down until the peak is positive; the transonic search steps up until it turns
 * negative, then bisects back to the edge. A pass that lowers the amplitude must be repeated,
 * since densities already computed used the old value.
 */
#include "closure/mach_control.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/stop.h"

namespace nuva {
namespace {

constexpr double kMtmAcc = 1e-12;  ///< first step, and tolerance of the search
constexpr int kMostLimiterSteps = 1000;
constexpr int kMostHalvings = 40;
constexpr int kMostPasses = 10000;

std::string no_root_advice(std::string_view relaxation) {
    return concat(
        "the Bernoulli equation has no solution at any positive mach_theta_max: lower "
        "mach_theta_edge or, if residual.dat shows the solve diverging, ",
        relaxation);
}

/// Steps grow tenfold while they are small, and slowly beyond the threshold.
double grown(double step, double threshold) { return step * (step <= threshold ? 10.0 : 1.05); }

/// Narrows in on the last amplitude with a root, which lies within `step` above `solvable`.
double bisect_mach(double solvable, double step, const PeakHeight& height, Console& console) {
    for (int halving = 0; halving < kMostHalvings; ++halving) {
        // The edge stays within step above solvable: from 0.2 with width 0.08 the trial is 0.24,
        // then 0.26 if that has a root or 0.22 if not.
        step *= 0.5;
        const double peak = height(solvable + step);
        if (peak >= 0.0) solvable += step;
        if (peak == 0.0 || std::abs(step) < kMtmAcc) return solvable;
    }
    console.print("[ngs_solve]: too many bisections for Mach Theta Max");
    return solvable;
}

}  // namespace

LimitedMach limit_mach_theta(double mach_theta_max, const PeakHeight& height,
                             std::string_view relaxation, const LimiterRule& rule) {
    double step = kMtmAcc;
    for (int attempt = 0; attempt < kMostLimiterSteps; ++attempt) {
        // Steps are measured from the starting amplitude, not accumulated. From 0.1, a step of
        // 0.001 grows to 0.01 and then 0.0105, giving trials 0.099, 0.09 and 0.0895.
        const double trial = mach_theta_max - step;
        // The returned trial is already below the floor, so the caller must look at solvable.
        if (rule.floor && trial < *rule.floor) return {trial, false};
        if (trial < 0.0) throw Stop(no_root_advice(relaxation), {"error: Mach_theta_max < 0"});
        if (height(trial) > 0.0) return {trial, true};

        step = grown(step, 0.05 * mach_theta_max);
        while (rule.stay_positive && mach_theta_max - step <= 0.0) step *= 0.999;
    }
    throw Stop(no_root_advice(relaxation));
}

double seek_transonic_mach(double mach_theta_max, const PeakHeight& height, Ceiling ceiling,
                           Console& console) {
    // The steps grow geometrically, so they reach the ceiling.
    for (double step = kMtmAcc;; step = grown(step, 0.1 * mach_theta_max)) {
        const double trial = std::min(mach_theta_max + step, ceiling.mach_theta_max);
        // Negated so that a NaN height also counts as no root.
        if (!(height(trial) >= 0.0)) {
            return bisect_mach(mach_theta_max, trial - mach_theta_max, height, console);
        }
        // Exact equality works because std::min returns the ceiling itself.
        if (trial == ceiling.mach_theta_max) {
            console.print(ceiling.message);
            return trial;
        }
    }
}

void repeat_until_complete(const std::function<bool()>& pass) {
    for (int count = 0; count < kMostPasses; ++count) {
        if (pass()) return;
    }
    throw Stop(
        "the limiter finds no mach_theta_max at which every point has a density: lower "
        "mach_theta_max and mach_theta_edge");
}

}  // namespace nuva
