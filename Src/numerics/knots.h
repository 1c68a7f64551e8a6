// The knots of a spline and the B-splines that live on them, in one direction. The recurrences are
// those of de Boor, J. Approx. Theory 6 (1972) 50. Knots and coefficients count from 0.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace nuva {

class Console;

inline constexpr int kMaxSplineOrder = 12;

/// One number for each B-spline that is not zero on a knot interval; the rest is unused.
using LocalValues = std::array<double, kMaxSplineOrder>;

class Knots {
  public:
    bool empty() const { return knots_.empty(); }
    /// The degree plus one: 2 is linear, 4 is cubic.
    std::size_t order() const { return order_; }
    /// The number of B-splines, which is that of the points that they can interpolate.
    std::size_t count() const { return knots_.size() - order_; }

    double operator[](std::size_t k) const { return knots_[k]; }
    double front() const { return knots_.front(); }
    double back() const { return knots_.back(); }
    std::span<const double> all() const { return knots_; }

    /// Whether front() <= x < back(). False for a NaN, and for every x when there are no knots.
    bool holds(double x) const { return !empty() && x >= front() && x < back(); }

    /// The index `left` with knot[left] <= x < knot[left + 1], for an x that the knots hold.
    std::size_t interval(double x) const {
        std::size_t left = order_ - 1;
        // The number of steps does not depend on x, so the loop has no branch to mispredict.
        for (std::size_t width = count() - left; width > 1; width -= width / 2) {
            const std::size_t middle = left + width / 2;
            left = knots_[middle] <= x ? middle : left;
        }
        return left;
    }

    /// The first of the order() B-splines that are not zero on the interval `left`.
    std::size_t first_spline(std::size_t left) const { return left + 1 - order_; }

  private:
    friend Knots dbsnak(std::span<const double> xvec, int kxord);

    std::vector<double> knots_;
    std::size_t order_ = 0;
};

/// The not-a-knot sequence of order `kxord` for interpolation at `xvec`. The end knots lie just
/// above the last abscissa, so that it can be evaluated.
Knots dbsnak(std::span<const double> xvec, int kxord);

/// Prints the relative distance of the end knots from the last abscissa.
void announce_knot_spacing(Console& console);

/// The values at x of the `jhigh` B-splines of order `jhigh` that are not zero on interval `left`.
LocalValues bsplvb(const Knots& knots, std::size_t jhigh, double x, std::size_t left);

/// The derivative of order `iderx` at x of a spline on its interval `left`. `bcoef` begins with
/// the coefficient of first_spline(left). An order that is negative or above the degree gives 0.
double dbsdca(int iderx, double x, const Knots& knots, std::span<const double> bcoef,
              std::size_t left);

}  // namespace nuva
