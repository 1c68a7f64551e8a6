// What the ghost-point tables ask of a grid: which points lie next to the boundary, and which cell
// or triangle of grid points holds a mirror point.
#pragma once

#include <array>
#include <optional>

#include "base/console.h"
#include "geometry/grid.h"

namespace nuva {

enum class Position {
    elsewhere,
    ghost,  ///< outside, beside a point that the solvers compute
    band,
};

Position check_position(const Grid& grid, Node node);

/// The lower left corner of the cell that holds `point`, which is expected close to `near`. The
/// cells of the ring count; a point beyond them gets the nearest.
Node point1(const Grid& grid, Node near, Point point, Console& console);

/// True if at most one corner of the cell is not inside.
bool check_points(const Grid& grid, Node cell);

/// True if all corners of the cell are inside.
bool check_point1(const Grid& grid, Node cell);

using Triangle = std::array<Node, 3>;

/// True if all vertices are inside.
bool check_points_tri(const Grid& grid, const Triangle& triangle);

/// Area of a triangle, positive when its vertices run counter-clockwise.
double tri_area_sign(Point p1, Point p2, Point p3);
double tri_area(Point p1, Point p2, Point p3);

/// The linear shape functions n1_tri, n2_tri and n3_tri of a triangle's vertices at `point`.
std::array<double, 3> shape_functions(const Grid& grid, const Triangle& triangle, Point point);

/// How far beyond its foot a ghost point is mirrored: as far as it lies from the foot, unless that
/// is so little that the mirror value would say nothing about the slope.
double mirror_distance(const Grid& grid, Node ghost, double ghost_distance);

/// The point `beyond` past `foot` on the ray from `point`.
Point mirror_point(Point point, Point foot, double beyond);

struct MirrorTriangle {
    Triangle vertices;
    Point mirror;
    double dist = 0.0;  ///< from the foot to the mirror point
};

/// Moves the mirror point of `ghost` inwards until a triangle of other grid points holds it; with
/// `inside_only`, a triangle of inside points. Empty if none does within a few cells.
std::optional<MirrorTriangle> get_q_tri(const Grid& grid, Node ghost, Point foot, bool inside_only);

}  // namespace nuva
