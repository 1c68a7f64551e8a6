// The foot of a grid point: the nearest point of the edge of the domain.
#pragma once

#include <array>
#include <optional>

#include "base/console.h"
#include "geometry/boundary.h"
#include "numerics/newton.h"

namespace nuva {

/// Two equations for the foot x = (R, z) of `point`: the line between them is normal to the curve,
/// and x lies on it. They exist for the ellipse and for the tabulated shapes.
struct FootEquations {
    const Boundary& boundary;
    Point point;

    bool exist() const { return boundary.tri_type == Shape::ellipse || boundary.is_tabulated(); }

    /// Residuals and Jacobian together.
    Linearisation usrfun(const Vector2& x) const;
    Vector2 funcv(const Vector2& x) const { return usrfun(x).residual; }
    std::array<Vector2, 2> fdjac(const Vector2& x) const { return usrfun(x).jacobian; }

    /// The residuals of the ellipse with the boundary's half-axes, whatever its shape.
    Vector2 eq_bound2(const Vector2& x) const;

    /// The same, but empty unless the boundary is that ellipse.
    std::optional<Vector2> eq_bound(const Vector2& x) const;

    /// Distance from the point to the curve's point at an angle.
    double dist_fun(double theta) const;
};

/// Finds the foot by `search`. Near a corner of the curve either search can end far away or fail:
/// a foot that is not within `reach` of the point gives way to a scan for the nearest one.
Point find_foot(const Boundary& boundary, Point point, double reach, FootSearch search,
                Console& console);

}  // namespace nuva
