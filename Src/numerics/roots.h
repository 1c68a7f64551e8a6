// Roots of a function of one variable. The finders take any callable and allocate nothing. They
// compare signs instead of multiplying values, whose product could underflow or overflow.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "base/console.h"
#include "base/number_form.h"
#include "base/stop.h"
#include "numerics/sample.h"
#include "numerics/value_and_slope.h"

namespace nuva {

/// The two ends of a search. Only `zbrak` needs them in order.
struct Interval {
    double lo = 0.0;
    double hi = 0.0;
};

/// The first few intervals over which a function changes sign, from left to right.
class Brackets {
  public:
    static constexpr std::size_t kCapacity = 10;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == kCapacity; }
    Interval operator[](std::size_t k) const { return intervals_[k]; }
    void push_back(Interval interval) { intervals_[size_++] = interval; }

  private:
    std::array<Interval, kCapacity> intervals_;
    std::size_t size_ = 0;
};

/// False when either number is 0 or a NaN.
constexpr bool opposite_signs(double a, double b) {
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

/// Whether 0 lies between the two numbers or is one of them. False when either is a NaN.
constexpr bool enclose_zero(double a, double b) {
    return (a <= 0.0 && b >= 0.0) || (a >= 0.0 && b <= 0.0);
}

/// Scans `range` in equal steps for changes of sign. A step that ends on a root shows none.
template <class Function>
Brackets zbrak(Function&& fx, Interval range, int steps) {
    if (!(range.lo < range.hi)) {
        throw Stop(
            "the poloidal flow is beyond the Alfven speed at every possible density: lower "
            "mach_theta_max and mach_theta_edge",
            {free_format("[zbrak]: x1 = ", range.lo, " and x2 = ", range.hi)});
    }
    Brackets brackets;
    const double dx = (range.hi - range.lo) / steps;
    Sample previous{range.lo, fx(range.lo)};
    for (int step = 0; step < steps && !brackets.full(); ++step) {
        const double x = previous.x + dx;
        const Sample current{x, fx(x)};
        if (opposite_signs(previous.y, current.y)) brackets.push_back({previous.x, current.x});
        previous = current;
    }
    return brackets;
}

/// Bisection to within `xacc`. Without a change of sign it says so and returns `bracket.lo`.
template <class Function>
double rtbis(Function&& func, Interval bracket, double xacc, Console& console) {
    constexpr int kMaxHalvings = 400;
    const double f_hi = func(bracket.hi);
    const double f_lo = func(bracket.lo);
    if (!opposite_signs(f_lo, f_hi)) {
        console.print("[rtbis]: root must be bracketed");
        return bracket.lo;
    }
    // The function is negative at `root` and changes sign before root + dx.
    double root = f_lo < 0.0 ? bracket.lo : bracket.hi;
    double dx = (f_lo < 0.0 ? bracket.hi : bracket.lo) - root;
    for (int halving = 0; halving < kMaxHalvings; ++halving) {
        dx *= 0.5;
        const double middle = root + dx;
        if (middle == root) return root;
        const double f_middle = func(middle);
        if (f_middle <= 0.0) root = middle;
        if (f_middle == 0.0 || std::abs(dx) < xacc) return root;
    }
    console.print("[rtbis]: too many bisections");
    return root;
}

/// Newton's method, with a bisection in place of each step that would leave the bracket or shrink
/// too slowly. `funcd` returns a ValueAndSlope. Says so and returns nothing if the ends do not
/// bracket a root.
template <class Function>
std::optional<double> rtsafe(Function&& funcd, Interval bracket, double xacc, int maxit,
                             Console& console) {
    const double f_lo = funcd(bracket.lo).value;
    const double f_hi = funcd(bracket.hi).value;
    if (!enclose_zero(f_lo, f_hi)) {
        console.print("[rtsafe]: root is not bracketed");
        return std::nullopt;
    }
    if (f_lo == 0.0) return bracket.lo;
    if (f_hi == 0.0) return bracket.hi;

    double negative_end = f_lo < 0.0 ? bracket.lo : bracket.hi;
    double positive_end = f_lo < 0.0 ? bracket.hi : bracket.lo;
    double root = 0.5 * (bracket.lo + bracket.hi);
    double dx = std::abs(bracket.hi - bracket.lo);
    double dx_before = dx;
    ValueAndSlope f = funcd(root);
    for (int iteration = 0; iteration < maxit; ++iteration) {
        if (f.value == 0.0) return root;
        const bool stays_inside = opposite_signs((root - positive_end) * f.slope - f.value,
                                                 (root - negative_end) * f.slope - f.value);
        const bool bisect =
            !stays_inside || std::abs(2.0 * f.value) > std::abs(dx_before * f.slope);
        const double start = bisect ? negative_end : root;
        dx_before = dx;
        dx = bisect ? 0.5 * (positive_end - negative_end) : -f.value / f.slope;
        root = start + dx;
        if (root == start || std::abs(dx) < xacc) return root;
        f = funcd(root);
        (f.value < 0.0 ? negative_end : positive_end) = root;
    }
    console.print("[rtsafe]: maximum number of iterations exceeded");
    return root;
}

/// False position, until the bracket is narrower than `xtoll`, a value is below `ftoll` or `itemax`
/// steps are spent. Returns nothing if the ends do not bracket a root or the function gives a NaN.
template <class Function>
std::optional<double> secroot(Function&& fx, Interval bracket, int itemax, double xtoll,
                              double ftoll) {
    Sample below{bracket.lo, fx(bracket.lo)};
    Sample above{bracket.hi, fx(bracket.hi)};
    if (!enclose_zero(below.y, above.y)) return std::nullopt;
    if (below.y > above.y) std::swap(below, above);

    for (int step = 0; step < itemax; ++step) {
        const double crossing = below.x - below.y / ((above.y - below.y) / (above.x - below.x));
        if (std::isnan(crossing)) break;  // both ends are roots
        // Rounding must not carry the point past an end, where the function may not exist.
        const double x =
            std::clamp(crossing, std::min(below.x, above.x), std::max(below.x, above.x));
        const double y = fx(x);
        if (std::isnan(y)) return std::nullopt;
        (y > 0.0 ? above : below) = {x, y};
        if (std::abs(above.x - below.x) < xtoll || std::min(above.y, -below.y) < ftoll) break;
    }
    return -below.y <= above.y ? below.x : above.x;
}

}  // namespace nuva
