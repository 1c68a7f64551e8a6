// Interpolation in a box: a spline in z whose coefficients are splines in x and y.
#pragma once

#include <span>
#include <vector>

#include "numerics/bspline_2d.h"
#include "numerics/knots.h"

namespace nuva {

/// Evaluation outside the box, at a NaN or of an empty spline is a Stop.
class BSpline3D {
  public:
    double dbs3vl(double x, double y, double z) const;
    /// The partial derivative of order `iderx` in x, `idery` in y and `iderz` in z.
    double dbs3dr(int iderx, int idery, int iderz, double x, double y, double z) const;

  private:
    friend BSpline3D dbs3in(std::span<const double> xvec, std::span<const double> yvec,
                            std::span<const double> zvec, std::vector<double> xyzdata, int kx,
                            int ky, int kz);

    template <class LayerValue>
    double along_z(const char* routine, int iderz, double z, LayerValue layer_value) const;

    Knots zknot_;
    std::vector<BSpline2D> layers_;
};

/// The not-a-knot spline through `xyzdata`, in which x runs fastest and z slowest.
BSpline3D dbs3in(std::span<const double> xvec, std::span<const double> yvec,
                 std::span<const double> zvec, std::vector<double> xyzdata, int kx, int ky, int kz);

}  // namespace nuva
