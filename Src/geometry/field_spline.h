// A field between its grid points.
#pragma once

#include <algorithm>

#include "geometry/grid.h"
#include "numerics/bspline_2d.h"

namespace nuva {

class FieldSpline {
  public:
    /// The order of the fits behind the flux surfaces and their averages: bilinear.
    static constexpr int kOrdAve = 2;

    FieldSpline(const Grid& grid, const Field& field, int order = kOrdAve)
        : lower_left_(grid.lower_left()),
          upper_right_(grid.upper_right()),
          spline_(dbs2in(grid.x_coord.nodes(), grid.z_coord.nodes(), field,
                         std::min(order, grid.nx()), std::min(order, grid.nz()))) {}

    /// Beyond the box, the value on its edge.
    double operator()(Point point) const {
        return spline_.dbs2vl(std::clamp(point.x, lower_left_.x, upper_right_.x),
                              std::clamp(point.z, lower_left_.z, upper_right_.z));
    }

  private:
    Point lower_left_;
    Point upper_right_;
    BSpline2D spline_;
};

}  // namespace nuva
