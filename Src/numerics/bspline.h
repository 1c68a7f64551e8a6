// Interpolation of a table by a spline. The solver evaluates these at every grid point, so a fit is
// kept as one polynomial for each knot interval.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "numerics/knots.h"
#include "numerics/sample.h"
#include "numerics/value_and_slope.h"

namespace nuva {

/// Evaluation outside the table, at a NaN or of an empty spline is a Stop.
class BSpline {
  public:
    bool empty() const { return knots_.empty(); }

    /// The first and the last tabulated point.
    Sample first() const { return first_; }
    Sample last() const { return last_; }
    /// x limited to the range of the table.
    double clamp(double x) const { return std::clamp(x, first_.x, last_.x); }

    double dbsval(double x) const { return value_and_slope(x).value; }
    /// As `dbsval`, but the last knot, a rounding error beyond the table, gives the last value.
    double dbsval_safe(double x) const {
        return !empty() && x == knots_.back() ? last_.y : dbsval(x);
    }
    /// The derivative of order `iderx`; 0 for an order that is negative or above the degree.
    double dbsder(int iderx, double x) const;

    /// The least value of the fit from `from` to `to`, both limited to the table; NaN if the fit
    /// is.
    double least_value(double from, double to) const;

    ValueAndSlope value_and_slope(double x) const {
        if (!knots_.holds(x)) stop_outside(x);
        const std::size_t left = knots_.interval(x);
        const std::span<const double> taylor = polynomial(left);
        const double h = x - knots_[left];
        ValueAndSlope sum{taylor.back(), 0.0};
        for (std::size_t power = taylor.size() - 1; power-- > 0;) {
            sum = {sum.value * h + taylor[power], sum.slope * h + sum.value};
        }
        return sum;
    }

  private:
    friend BSpline dbsint(std::span<const double> xvec, std::span<const double> xdata, Knots xknot);

    /// The coefficients of the powers of x - knot[left], from the constant term up.
    std::span<const double> polynomial(std::size_t left) const {
        return {&taylor_[knots_.first_spline(left) * knots_.order()], knots_.order()};
    }

    [[noreturn]] void stop_outside(double x) const;

    Knots knots_;
    std::vector<double> taylor_;
    Sample first_;
    Sample last_;
};

/// The spline on the knots `xknot` that takes the values `xdata` at the abscissae `xvec`.
BSpline dbsint(std::span<const double> xvec, std::span<const double> xdata, Knots xknot);

/// The not-a-knot spline through a table. The abscissae must increase and number at least `order`.
BSpline interp_setup(std::span<const double> xdata, std::span<const double> ydata, int order);

}  // namespace nuva
