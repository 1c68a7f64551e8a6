// The discrete Grad-Shafranov operator with a weight w,
//
//     L[w] ψ = (1/R) ∂/∂R (w/R ∂ψ/∂R) + (1/R²) ∂/∂z (w ∂ψ/∂z),
//
// which for w = 1 is Δ*ψ/R². The weight is given at the point and on the four faces of its cell.
// The outer derivative is the three-point formula over the two faces and the point; between equal
// cells the point drops out and the five-point form remains.
#pragma once

#include "geometry/derivatives.h"

namespace nuva {

inline constexpr Cross kUnitWeights{1.0, 1.0, 1.0, 1.0, 1.0};

/// The mean of a point's value and each neighbour's: a field on the faces of the point's cell.
inline Cross face_means(const Cross& f) {
    return {f.centre, 0.5 * (f.centre + f.west), 0.5 * (f.centre + f.east),
            0.5 * (f.centre + f.south), 0.5 * (f.centre + f.north)};
}

/// A function of the flux on the four faces, together with its known value at the point.
template <class Function>
Cross on_faces(double at_centre, const Cross& psi, Function&& f) {
    const Cross faces = face_means(psi);
    return {at_centre, f(faces.west), f(faces.east), f(faces.south), f(faces.north)};
}

/// `f(a, b)` at each of the five places.
template <class Function>
Cross combine(const Cross& a, const Cross& b, Function&& f) {
    return {f(a.centre, b.centre), f(a.west, b.west), f(a.east, b.east), f(a.south, b.south),
            f(a.north, b.north)};
}

class DeltaStar {
  public:
    DeltaStar(const Grid& grid, int i, int j)
        : along_x_(grid.dx_a(i - 1), grid.dx_a(i), grid.x_coord(i), 0.5),
          along_z_(grid.dz_a(j - 1), grid.dz_a(j), grid.x_coord(i), 0.0) {}

    double apply(const Cross& psi, const Cross& w = kUnitWeights) const {
        return along_x_.apply(psi.west - psi.centre, psi.east - psi.centre,
                              {w.west, w.centre, w.east}) +
               along_z_.apply(psi.south - psi.centre, psi.north - psi.centre,
                              {w.south, w.centre, w.north});
    }

    /// What a residual is divided by to give the step of ψ. On a uniform grid this is ∂L/∂ψ; on a
    /// stretched one it is a little larger in size, which damps the step.
    double diagonal(const Cross& w = kUnitWeights) const {
        return along_x_.diagonal({w.west, w.centre, w.east}) +
               along_z_.diagonal({w.south, w.centre, w.north});
    }

  private:
    /// The part of the operator along one direction.
    class Direction {
      public:
        using Weights = std::array<double, 3>;

        /// The faces lie at the radii r ∓ `face_shift` × the cell width.
        Direction(double below, double above, double r, double face_shift) {
            const double spacing = 1.0 / (below * above * (below + above));
            const double scale = 2.0 * spacing / r;
            face_below_ = scale * above * above / (below * (r - face_shift * below));
            face_above_ = scale * below * below / (above * (r + face_shift * above));
            if (below == above) return;
            const double centre = scale * (above * above - below * below) * spacing / r;
            centre_below_ = -centre * above * above;
            centre_above_ = centre * below * below;
        }

        double apply(double step_below, double step_above, const Weights& w) const {
            return (w[0] * face_below_ + w[1] * centre_below_) * step_below +
                   (w[2] * face_above_ + w[1] * centre_above_) * step_above;
        }

        double diagonal(const Weights& w) const {
            return w[1] * (centre_below_ + centre_above_) - w[0] * face_below_ - w[2] * face_above_;
        }

      private:
        double face_below_ = 0.0;
        double face_above_ = 0.0;
        double centre_below_ = 0.0;
        double centre_above_ = 0.0;
    };

    Direction along_x_;
    Direction along_z_;
};

}  // namespace nuva
