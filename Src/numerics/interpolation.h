// Small tools for tables: bilinear interpolation in a cell, ordering and searching, and the
// periodic cubic spline of a closed curve.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace nuva {

/// The value at (xq, zq) in the cell [-1, 1]^2. The corners run anticlockwise from the lower left.
inline double lin_interp_2d(const std::array<double, 4>& corners, double xq, double zq) {
    return 0.25 * ((1.0 - xq) * (1.0 - zq) * corners[0] + (1.0 + xq) * (1.0 - zq) * corners[1] +
                   (1.0 + xq) * (1.0 + zq) * corners[2] + (1.0 - xq) * (1.0 + zq) * corners[3]);
}

/// The indices that put `arrin` in ascending order. Equal values keep their order.
std::vector<std::size_t> indexx(std::span<const double> arrin);

/// How many entries of the ascending or descending table `xx` come before x.
std::size_t locate(std::span<const double> xx, double x);

/// A cubic spline of period 2 pi.
class CubicSpline {
  public:
    /// The value at any angle. Evaluating an empty spline is a Stop.
    double splint(double x) const;

  private:
    friend CubicSpline periodic_spline(std::span<const double> xs, std::span<const double> ys);

    // One whole turn: the last point repeats the first.
    std::vector<double> xa_;
    std::vector<double> ya_;
    std::vector<double> y2a_;  ///< second derivatives
};

/// The spline through values at three or more increasing angles within one turn. A last angle
/// within 1e-4 of a whole turn from the first stands for the first point again.
CubicSpline periodic_spline(std::span<const double> xs, std::span<const double> ys);

}  // namespace nuva
