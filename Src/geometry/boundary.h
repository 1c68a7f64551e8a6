// The plasma boundary: a closed polar curve r(θ) about (rmajor, 0), with θ = atan2(z, R - rmajor).
#pragma once

#include <functional>
#include <string>

#include "geometry/grid.h"
#include "numerics/bspline.h"
#include "settings/selectors.h"

namespace nuva {

/// Order of the B-splines through the boundary tables.
inline constexpr int kROrd = 3;

/// A point of the curve and its distance from the centre.
struct BoundaryPoint {
    double r = 0.0;
    double x = 0.0;
    double z = 0.0;
};

/// The offset of a point from the centre, and the radius of the curve in the same direction. The
/// ellipse and the rectangle answer in units of their half-axes, with r = 1.
struct RadialPosition {
    double ex = 0.0;
    double ez = 0.0;
    double r = 0.0;

    double offset_squared() const { return ex * ex + ez * ez; }
};

/// The same for a tabulated curve, with the angle and the derivatives of r(θ).
struct TabulatedPosition : RadialPosition {
    double thet = 0.0;
    double rprim = 0.0;
    double rsec = 0.0;
    bool inside_interface = false;
};

struct Boundary {
    Shape tri_type = Shape::ellipse;
    double rmajor = 0.0;
    double a_elps = 0.0;  ///< half-axes of the ellipse and the rectangle
    double b_elps = 0.0;
    std::function<double(double)> formula;  ///< r(θ) of the shapes without a B-spline table
    BSpline r_data;                         ///< the tabulated curve; of two curves the outer one
    BSpline r_interface;                    ///< the inner one of two curves
    int theta_points2 = 0;                  ///< number of points of `r_interface`
    /// Where the curve comes from, as a message to the user names it: the sampled D shape, for
    /// one, is a table by now, but the user gave tri_type 18.
    std::string origin;

    bool is_tabulated() const { return !r_data.empty(); }

    /// The poloidal angle of a point, in (-π, π]. The centre itself has π/2.
    double angle_of(Point point) const;

    /// The edge of the plasma at an angle: of two curves the inner one. r is 0 without a curve.
    BoundaryPoint radius_theta(double angle) const;

    /// The edge of the computational domain at an angle: of two curves the outer one.
    BoundaryPoint outer_radius_theta(double angle) const;

    /// dr/dθ of a single tabulated curve, and 0 for every other shape.
    double radius_prim_theta(double angle) const;

    /// A grid point against the edge of the domain. The ring always lies outside.
    RadialPosition radius(const Grid& grid, int i, int j) const;

    /// Any point against a tabulated curve. Stops the run for every other shape.
    TabulatedPosition radius_1_3(Point point) const;
};

/// The value at any angle of a table that covers one turn.
double value_on_turn(const BSpline& table, double angle);

}  // namespace nuva
