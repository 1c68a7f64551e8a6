/*
 * Finds the nearest point of the domain's edge by a quick local search, with a scan over angles to
 * fall back on. The local search either minimises the distance over the angle or solves two
 * equations by Newton's method. For the latter a level set describes the curve near the current
 * guess, and linearise turns it into residuals and a Jacobian. find_foot accepts the result only
 * within reach, and otherwise the scan picks the best sampled angle and refines it.
 */
#include "geometry/boundary_foot.h"

#include <cmath>

#include "base/constants.h"
#include "numerics/minimise.h"

namespace nuva {
namespace {

constexpr NewtonLimits kNewtonLimits{5000, 1e-12, 1e-9};
constexpr double kAngleTolerance = 1e-9;
// 36 degrees to each side of the starting angle.
constexpr double kAngleBracket = kPi / 5.0;
constexpr int kScanSteps = 32;  ///< to each side

/// A function that is 0 on the curve, with half its first and second derivatives.
struct LevelSet {
    double value = 0.0;
    double n_x = 0.0;
    double n_z = 0.0;
    double n_xx = 0.0;
    double n_xz = 0.0;
    double n_zz = 0.0;
};

/// (ex/a)² + (z/b)² - 1
LevelSet ellipse_level_set(const Boundary& boundary, const Vector2& x) {
    const double ex = x[0] - boundary.rmajor;
    const double n_xx = 1.0 / square(boundary.a_elps);
    const double n_zz = 1.0 / square(boundary.b_elps);
    return {ex * ex * n_xx + x[1] * x[1] * n_zz - 1.0, ex * n_xx, x[1] * n_zz, n_xx, 0.0, n_zz};
}

/// ex² + ez² - r(θ)²
LevelSet table_level_set(const Boundary& boundary, const Vector2& x) {
    const TabulatedPosition p = boundary.radius_1_3({x[0], x[1]});
    // Derivatives of θ = atan2(ez, ex). For ex = 3 and ez = 4 they are -0.16 and 0.12, and θ_xx is
    // 0.0384. They do not exist at the centre, where the squared offset is 0.
    const double theta_x = -p.ez / p.offset_squared();
    const double theta_z = p.ex / p.offset_squared();
    const double theta_xx = -2.0 * theta_x * theta_z;  // and θ_zz = -θ_xx
    const double theta_xz = square(theta_x) - square(theta_z);
    // Half the derivative of r² by θ, and below it the derivative of that; the chain rule through
    // θ then gives the derivatives in R and z.
    const double g = p.r * p.rprim;
    const double g_prim = square(p.rprim) + p.r * p.rsec;
    return {p.offset_squared() - square(p.r),
            p.ex - g * theta_x,
            p.ez - g * theta_z,
            1.0 - g_prim * square(theta_x) - g * theta_xx,
            -g_prim * theta_x * theta_z - g * theta_xz,
            1.0 - g_prim * square(theta_z) + g * theta_xx};
}

// The first residual is the cross product of the line to the point with the normal. It vanishes at
// the farthest point of the curve as well as at the nearest, so a root need not be the foot.
Linearisation linearise(const LevelSet& curve, Point point, const Vector2& x) {
    const double dx = point.x - x[0];
    const double dz = point.z - x[1];
    // A step of x shortens dx or dz by as much, which gives the terms -n_z and +n_x. The factors 2
    // in the second row make up for the halved derivatives in LevelSet.
    return {{dx * curve.n_z - dz * curve.n_x, curve.value},
            {{{dx * curve.n_xz - dz * curve.n_xx - curve.n_z,
               dx * curve.n_zz - dz * curve.n_xz + curve.n_x},
              {2.0 * curve.n_x, 2.0 * curve.n_z}}}};
}

Point minimise_distance(const FootEquations& equations, double theta, double bracket,
                        Console& console) {
    const Sample minimum = brent([&](double angle) { return equations.dist_fun(angle); },
                                 theta - bracket, theta, theta + bracket, kAngleTolerance, console);
    const BoundaryPoint foot = equations.boundary.outer_radius_theta(minimum.x);
    return {foot.x, foot.z};
}

/// The nearest point is no farther than the one in the point's own direction, which limits the
/// angles that have to be scanned.
Point nearest_by_scan(const FootEquations& equations, Console& console) {
    const double own_angle = equations.boundary.angle_of(equations.point);
    const double sine =
        equations.dist_fun(own_angle) / distance(equations.point, {equations.boundary.rmajor, 0.0});
    // A nearer point must lie in a circle about the point that reaches the curve along its own
    // ray, and from the centre that circle spans asin(sine) to each side. A sine of 0.5 gives 30
    // degrees, in steps of about 0.94. From 1 on the circle takes in the centre, and every
    // direction is scanned.
    const double step = (sine < 1.0 ? std::asin(sine) : kPi) / kScanSteps;

    Sample nearest{own_angle, equations.dist_fun(own_angle)};
    for (int k = -kScanSteps; k <= kScanSteps; ++k) {
        const double angle = own_angle + k * step;
        const double length = equations.dist_fun(angle);
        if (length < nearest.y) nearest = {angle, length};
    }
    // One step to each side is enough, as the samples there are no nearer than the best one.
    return minimise_distance(equations, nearest.x, step, console);
}

std::optional<Point> search_foot(const FootEquations& equations, FootSearch search,
                                 Console& console) {
    const Point point = equations.point;
    if (search == FootSearch::minimum) {
        // The starting angle comes from radius_1_3, so this search stops the run unless the
        // boundary is tabulated.
        return minimise_distance(equations, equations.boundary.radius_1_3(point).thet,
                                 kAngleBracket, console);
    }
    // Shapes without a level set go straight to the scan, as does a Newton search that does not
    // converge.
    if (!equations.exist()) return std::nullopt;
    const NewtonResult result = newt([&](const Vector2& x) { return equations.usrfun(x); },
                                     {point.x, point.z}, kNewtonLimits, console);
    if (!result.converged) return std::nullopt;
    return Point{result.x[0], result.x[1]};
}

}  // namespace

Linearisation FootEquations::usrfun(const Vector2& x) const {
    const bool ellipse = boundary.tri_type == Shape::ellipse;
    return linearise(ellipse ? ellipse_level_set(boundary, x) : table_level_set(boundary, x), point,
                     x);
}

Vector2 FootEquations::eq_bound2(const Vector2& x) const {
    return linearise(ellipse_level_set(boundary, x), point, x).residual;
}

std::optional<Vector2> FootEquations::eq_bound(const Vector2& x) const {
    if (boundary.tri_type != Shape::ellipse) return std::nullopt;
    return eq_bound2(x);
}

double FootEquations::dist_fun(double theta) const {
    const BoundaryPoint on_curve = boundary.outer_radius_theta(theta);
    return distance({on_curve.x, on_curve.z}, point);
}

Point find_foot(const Boundary& boundary, Point point, double reach, FootSearch search,
                Console& console) {
    const FootEquations equations{boundary, point};
    const std::optional<Point> foot = search_foot(equations, search, console);
    if (foot && distance(*foot, point) <= reach) return *foot;
    return nearest_by_scan(equations, console);
}

}  // namespace nuva
