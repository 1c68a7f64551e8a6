// The interpolants of the diagnostics, FieldSpline and ProfileFit. Neither can be asked for a value
// that it does not have: an argument beyond the fitted range is taken at the nearest end.
#pragma once

#include <span>

#include "geometry/field_spline.h"
#include "numerics/bspline.h"

namespace nuva {

/// A profile across the flux surfaces. A coarse grid has too few surfaces for the order asked for
/// and gets a lower one; the fit of one sample is constant and that of none is 0.
class ProfileFit {
  public:
    ProfileFit() = default;

    /// A sample whose abscissa does not exceed those before it is left out.
    ProfileFit(std::span<const Sample> samples, int order);

    double operator()(double x) const;
    double slope(double x) const;
    double curvature(double x) const {
        return spline_.empty() ? 0.0 : spline_.dbsder(2, spline_.clamp(x));
    }

  private:
    BSpline spline_;
    double constant_ = 0.0;
};

/// The value at x of the straight line through two samples.
inline double line_through(Sample a, Sample b, double x) {
    return a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
}

}  // namespace nuva
