#include "numerics/newton.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/constants.h"
#include "numerics/lu.h"
#include "numerics/sample.h"

namespace nuva {
namespace {

constexpr double kEquations = 2.0;
constexpr double kStartMargin = 0.01;         // of the tolerance, for a start that needs no step
constexpr double kLongestStep = 100.0;        // in units of the size of the start point
constexpr double kShortestStep = 1e-7;        // relative; the line search gives up below it
constexpr double kSufficientDecrease = 1e-4;  // of the decrease that the slope promises

struct Iterate {
    Vector2 x;
    Linearisation at;
};

double dot(const Vector2& a, const Vector2& b) { return a[0] * b[0] + a[1] * b[1]; }
double length(const Vector2& v) { return std::hypot(v[0], v[1]); }
double magnitude_sum(const Vector2& v) { return std::abs(v[0]) + std::abs(v[1]); }

bool all_below(const Vector2& v, double bound) {
    return std::abs(v[0]) < bound && std::abs(v[1]) < bound;
}

Vector2 moved(const Vector2& x, double lambda, const Vector2& step) {
    return {x[0] + lambda * step[0], x[1] + lambda * step[1]};
}

/// The larger component of `step` in units of that of x, or of 1 where x is smaller.
double relative_size(const Vector2& step, const Vector2& x) {
    return std::max(std::abs(step[0]) / std::max(std::abs(x[0]), 1.0),
                    std::abs(step[1]) / std::max(std::abs(x[1]), 1.0));
}

/// The objective of the line search.
double fmin(const Linearisation& at) { return 0.5 * dot(at.residual, at.residual); }

/// The derivative of the objective along `step`.
double slope_along(const Linearisation& at, const Vector2& step) {
    return dot(at.residual, {dot(at.jacobian[0], step), dot(at.jacobian[1], step)});
}

Vector2 newton_step(const Linearisation& at, Console& console) {
    Matrix jacobian(2);
    for (std::size_t row = 0; row < 2; ++row) {
        for (std::size_t col = 0; col < 2; ++col) jacobian(row, col) = at.jacobian[row][col];
    }
    Vector2 step{-at.residual[0], -at.residual[1]};
    lubksb(ludcmp(std::move(jacobian), console), step);
    return step;
}

/// The next fraction of the step to try: the minimum of the parabola, or after two trials of the
/// cubic, that leaves 0 with `slope` and passes through the trials. A trial is a fraction of the
/// step with the rise of the objective there.
double backtrack(double slope, Sample trial, std::optional<Sample> earlier, Console& console) {
    const auto curvature = [slope](Sample s) { return (s.y - s.x * slope) / square(s.x); };
    // A model spoilt by a NaN gives the deepest cut.
    const auto limited = [&](double lambda, double longest) {
        return lambda > 0.1 * trial.x ? std::min(lambda, longest) : 0.1 * trial.x;
    };
    if (!earlier) return limited(-slope / (2.0 * curvature(trial)), trial.x);

    const double half = 0.5 * trial.x;
    const double a = (curvature(trial) - curvature(*earlier)) / (trial.x - earlier->x);
    const double b = curvature(trial) - a * trial.x;
    if (a == 0.0) return limited(-slope / (2.0 * b), half);
    const double discriminant = b * b - 3.0 * a * slope;
    if (discriminant < 0.0) {
        console.pause("roundoff problem in lnsrch");
        return half;
    }
    return limited((-b + std::sqrt(discriminant)) / (3.0 * a), half);
}

/// A point along `step`, at most `longest` away, at which the objective has fallen enough.
std::optional<Iterate> lnsrch(const NewtonSystem& system, const Iterate& from, Vector2 step,
                              double longest, Console& console) {
    const double full_length = length(step);
    if (!std::isfinite(full_length + length(from.x))) return std::nullopt;
    if (full_length > longest) step = moved({}, longest / full_length, step);
    const double f0 = fmin(from.at);
    const double slope = slope_along(from.at, step);
    const double lambda_min = kShortestStep / relative_size(step, from.x);

    // The full step is tried however short it is: the last one before a root often is that short.
    double lambda = 1.0;
    std::optional<Sample> earlier;
    do {
        const Vector2 x = moved(from.x, lambda, step);
        const Iterate trial{x, system(x)};
        const double f = fmin(trial.at);
        if (f <= f0 + kSufficientDecrease * lambda * slope) return trial;
        const Sample rejected{lambda, f - f0};
        lambda = backtrack(slope, rejected, earlier, console);
        earlier = rejected;
    } while (lambda >= lambda_min);
    return std::nullopt;
}

}  // namespace

NewtonResult newt(const NewtonSystem& system, Vector2 start, NewtonLimits limits,
                  Console& console) {
    Iterate now{start, system(start)};
    if (all_below(now.at.residual, kStartMargin * limits.residual_tolerance)) return {start, true};
    const auto solved = [&] { return all_below(now.at.residual, limits.residual_tolerance); };
    const double longest = kLongestStep * std::max(length(start), kEquations);
    for (int iteration = 0; iteration < limits.max_iterations; ++iteration) {
        const std::optional<Iterate> next =
            lnsrch(system, now, newton_step(now.at, console), longest, console);
        if (!next) return {now.x, solved()};
        const double change = relative_size(moved(next->x, -1.0, now.x), next->x);
        now = *next;
        if (solved() || change < limits.step_tolerance) return {now.x, solved()};
    }
    console.print("MAXITS exceeded in newt");
    return {now.x, solved()};
}

NewtonResult mnewt(const NewtonSystem& system, Vector2 start, NewtonLimits limits,
                   Console& console) {
    Iterate now{start, system(start)};
    const auto solved = [&] { return magnitude_sum(now.at.residual) <= limits.residual_tolerance; };
    for (int trial = 0; trial < limits.max_iterations; ++trial) {
        if (solved()) return {now.x, true};
        const Vector2 step = newton_step(now.at, console);
        const Vector2 x = moved(now.x, 1.0, step);
        if (!std::isfinite(length(x))) break;
        now = {x, system(x)};
        if (magnitude_sum(step) <= limits.step_tolerance) return {now.x, solved()};
    }
    console.print("problem in mnewt");
    return {now.x, solved()};
}

}  // namespace nuva
