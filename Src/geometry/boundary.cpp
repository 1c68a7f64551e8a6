/*
 * Answers where the edge of the plasma or of the domain lies in a given direction, and how far a
 * point is from the centre compared with it. A query by angle is first brought onto the turn that
 * the table covers, then the table or the formula gives the radius and polar_point turns it into
 * coordinates. The ellipse and the rectangle need no angle in radius, which scales the offsets by
 * the half-axes instead.
 */
#include "geometry/boundary.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "base/number_form.h"
#include "base/stop.h"

namespace nuva {
namespace {

/// The same direction as an angle within the range of the table.
double angle_on_turn(const BSpline& table, double angle) {
    const double first = table.first().x;
    if (angle >= first && angle < table.last().x) return angle;
    // Whole turns are taken off: for a table from 0 to 2π, -π/2 gives floor(-0.25) = -1 and so
    // 3π/2. The clamp holds a result that falls just beyond the last node.
    return table.clamp(angle - kTwoPi * std::floor((angle - first) / kTwoPi));
}

/// The radius of the edge of the domain.
double outer_radius(const Boundary& boundary, double angle) {
    if (boundary.is_tabulated()) return value_on_turn(boundary.r_data, angle);
    return boundary.formula ? boundary.formula(angle) : 0.0;
}

BoundaryPoint polar_point(double rmajor, double r, double angle) {
    return {r, rmajor + r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace

double value_on_turn(const BSpline& table, double angle) {
    return table.dbsval(angle_on_turn(table, angle));
}

double Boundary::angle_of(Point point) const {
    const double ex = point.x - rmajor;
    // Only the centre needs this branch, since atan2(0, 0) would give 0; elsewhere on the axis
    // atan2 gives the same ±π/2.
    if (ex == 0.0) return point.z < 0.0 ? -0.5 * kPi : 0.5 * kPi;
    return std::atan2(point.z, ex);
}

BoundaryPoint Boundary::radius_theta(double angle) const {
    if (r_interface.empty()) return outer_radius_theta(angle);
    return polar_point(rmajor, value_on_turn(r_interface, angle), angle);
}

BoundaryPoint Boundary::outer_radius_theta(double angle) const {
    return polar_point(rmajor, outer_radius(*this, angle), angle);
}

double Boundary::radius_prim_theta(double angle) const {
    // The test is on the shape, not on is_tabulated(), so a table that belongs to another shape
    // also gives 0.
    return tri_type == Shape::table ? r_data.dbsder(1, angle_on_turn(r_data, angle)) : 0.0;
}

RadialPosition Boundary::radius(const Grid& grid, int i, int j) const {
    // These values give a squared offset of 2 against a squared radius of 0.0001, so the
    // comparison says outside without reading any coordinates.
    if (!grid.sort_grid.holds({i, j})) return {1.0, 1.0, 0.01};

    const Point point = grid.point(i, j);
    if (tri_type == Shape::ellipse) return {(point.x - rmajor) / a_elps, point.z / b_elps, 1.0};
    if (tri_type == Shape::rectangle) {
        // About the centre of the box, and by index, as if the grid were uniform.
        const double across = (i - 0.5 * (grid.nx() + 1)) * grid.dx / a_elps;
        const double upwards = (j - 0.5 * (grid.nz() + 1)) * grid.dz / b_elps;
        // The larger offset decides, so a point is inside only if it is within both half-sides:
        // 0.5 across and 1.2 upwards give 1.2, which is outside.
        return {std::max(std::abs(across), std::abs(upwards)), 0.0, 1.0};
    }
    return {point.x - rmajor, point.z, outer_radius(*this, angle_of(point))};
}

TabulatedPosition Boundary::radius_1_3(Point point) const {
    if (!is_tabulated()) {
        throw Stop(
            "only a tabulated boundary (tri_type 8, 13 or 18) can be asked for its curvature; "
            "with any other shape give bc_type without a minus sign",
            {free_format("error in radius_1_3: tri_type=", code(tri_type))});
    }
    const double thet = angle_on_turn(r_data, angle_of(point));
    const ValueAndSlope r = r_data.value_and_slope(thet);
    TabulatedPosition position{
        {point.x - rmajor, point.z, r.value}, thet, r.slope, r_data.dbsder(2, thet)};
    // A point on the interface itself counts as inside, and with a single curve the flag stays
    // false.
    position.inside_interface =
        !r_interface.empty() &&
        position.offset_squared() <= square(value_on_turn(r_interface, thet));
    return position;
}

}  // namespace nuva
