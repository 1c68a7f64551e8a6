/*
 * Narrows a bracket around a minimum, one function value at a time, while keeping the three best
 * samples. propose() picks the next abscissa, by a parabola through those samples where it is
 * acceptable and by a golden section otherwise. record() then takes the value found there and
 * updates samples and bracket. The two must alternate, because each proposal also shifts the step
 * history by which the next parabola is judged.
 */
#include "numerics/minimise.h"

#include <algorithm>
#include <cmath>

namespace nuva {
namespace {

constexpr double kGoldenFraction = 0.3819660112501051;  // (3 - sqrt(5)) / 2
constexpr double kToleranceFloor = 1e-10;               // for a minimum at x = 0

}  // namespace

MinimumSearch::MinimumSearch(double ax, double cx, Sample start, double tol)
    : lo_(std::min(ax, cx)),
      hi_(std::max(ax, cx)),
      tol_(tol),
      best_(start),
      second_(start),
      third_(start) {}

double MinimumSearch::shortest_step() const { return tol_ * std::abs(best_.x) + kToleranceFloor; }

bool MinimumSearch::converged() const {
    // Equivalent to asking that the farther end of the bracket lie within two shortest steps of
    // the best point.
    return std::abs(best_.x - middle()) <= 2.0 * shortest_step() - 0.5 * (hi_ - lo_);
}

/// The step to the vertex of the parabola through the three best points, if that lies inside the
/// bracket and is less than half the step before last.
std::optional<double> MinimumSearch::parabolic_step() const {
    const double shortest = shortest_step();
    // The history starts at 0, so the first proposal is a golden section.
    if (std::abs(earlier_step_) <= shortest) return std::nullopt;

    const double x = best_.x;
    const double r = (x - second_.x) * (best_.y - third_.y);
    const double s = (x - third_.x) * (best_.y - second_.y);
    const double numerator = (x - third_.x) * s - (x - second_.x) * r;
    // Moving the sign into p keeps q from being negative, so the bounds below can be multiplied by
    // q without reversing.
    const double p = s > r ? -numerator : numerator;
    const double q = 2.0 * std::abs(s - r);
    // The strict first comparison also rejects q = 0, as when samples coincide, so p / q is never
    // a division by zero.
    const bool acceptable =
        std::abs(p) < std::abs(0.5 * q * earlier_step_) && p > q * (lo_ - x) && p < q * (hi_ - x);
    if (!acceptable) return std::nullopt;

    const double vertex = x + p / q;
    const bool near_an_end = std::min(vertex - lo_, hi_ - vertex) < 2.0 * shortest;
    return near_an_end ? std::copysign(shortest, middle() - x) : p / q;
}

double MinimumSearch::propose() {
    if (const std::optional<double> step = parabolic_step()) {
        earlier_step_ = step_;
        step_ = *step;
    } else {
        // Divides the larger part: with ends 0 and 1 and the best at 0.3, the section is 0.7 and
        // the step about 0.267.
        earlier_step_ = (best_.x >= middle() ? lo_ : hi_) - best_.x;
        step_ = kGoldenFraction * earlier_step_;
    }
    return best_.x + std::copysign(std::max(std::abs(step_), shortest_step()), step_);
}

void MinimumSearch::record(Sample trial) {
    if (trial.y <= best_.y) {
        (trial.x >= best_.x ? lo_ : hi_) = best_.x;
        third_ = second_;
        second_ = best_;
        best_ = trial;
        return;
    }
    (trial.x < best_.x ? lo_ : hi_) = trial.x;
    // Equal abscissae mark a slot that still repeats the start, which a worse trial may fill.
    if (trial.y <= second_.y || second_.x == best_.x) {
        third_ = second_;
        second_ = trial;
    } else if (trial.y <= third_.y || third_.x == best_.x || third_.x == second_.x) {
        third_ = trial;
    }
}

}  // namespace nuva
