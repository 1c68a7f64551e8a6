// Interpolation of a field on a rectangular grid by a tensor product of splines.
#pragma once

#include <span>
#include <vector>

#include "base/field.h"
#include "numerics/knots.h"

namespace nuva {

/// Evaluation outside the grid, at a NaN or of an empty spline is a Stop.
class BSpline2D {
  public:
    BSpline2D() = default;
    /// The fit of orders `kx` and `ky` to `xydata`, in which x runs fastest.
    BSpline2D(std::span<const double> xvec, std::span<const double> yvec,
              std::vector<double> xydata, int kx, int ky);

    double dbs2vl(double x, double y) const;
    /// The partial derivative of order `iderx` in x and `idery` in y.
    double dbs2dr(int iderx, int idery, double x, double y) const;

  private:
    double bilinear_value(double x, double y) const;
    double derivative(int iderx, int idery, double x, double y) const;
    [[noreturn]] void stop_outside(double x, double y) const;

    Knots xknot_;
    Knots yknot_;
    std::vector<double> bcoef_;  ///< x fastest
};

/// The not-a-knot spline that takes the value xydata(i, j) at (xvec[i - 1], yvec[j - 1]).
BSpline2D dbs2in(std::span<const double> xvec, std::span<const double> yvec, const Field& xydata,
                 int kx, int ky);

}  // namespace nuva
