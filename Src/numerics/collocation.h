// What the spline fits in one, two and three dimensions share: the step from values to B-spline
// coefficients along one direction, and the words of their failures.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/stop.h"
#include "numerics/knots.h"

namespace nuva {

/// How a fit reports its failures.
struct FitVoice {
    std::string_view routine;
    /// The lines for the abscissa of this index, from 0, which is out of order or off its knots.
    std::function<std::vector<std::string>(std::size_t)> misplaced;
};

/// Replaces the values at the abscissae `xvec` by the coefficients of the spline through them,
/// along one direction of the array `data`. Neighbours in that direction lie `stride` entries
/// apart.
void collocate(std::span<const double> xvec, const Knots& knots, std::span<double> data,
               std::size_t stride, const FitVoice& voice);

/// `collocate` for a direction of a two-dimensional fit.
void spli2d(std::span<const double> xyvec, const Knots& xyknot, std::span<double> data,
            std::size_t stride);

/// `collocate` for the z direction of a three-dimensional fit.
void spli3d(std::span<const double> zvec, const Knots& zknot, std::span<double> data,
            std::size_t stride);

/// Stops unless a fit has as many values as points.
void require_values(std::size_t values, std::size_t points);

/// The failure of `routine` when `knots` do not hold the value `x` of the coordinate named `axis`.
/// The `details` close its report.
Stop outside_knots(std::string_view routine, std::string_view axis, const Knots& knots, double x,
                   std::vector<std::string> details);

/// The same, with the coordinate as the only detail.
Stop outside_knots(std::string_view routine, std::string_view axis, const Knots& knots, double x);

}  // namespace nuva
