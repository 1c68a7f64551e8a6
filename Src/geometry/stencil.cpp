/*
 * Finds the grid nodes from which a value can be interpolated at the mirror image of a ghost
 * point. get_q_tri carries the work: it reflects a ghost node through its foot, takes the node
 * nearest to the mirror point and tries the twelve triangles at that node, moving the mirror
 * farther out as long as none fits. The signed areas of tri_area_sign feed the shape functions,
 * and these in turn decide whether a triangle holds the point. The remaining functions classify
 * nodes, cells and triangles by asking the grid which nodes are inside.
 */
#include "geometry/stencil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nuva {
namespace {

/// The second and third vertex of the triangles around a node, in the order in which they are
/// tried.
constexpr std::array<std::array<Node, 2>, 12> kTriangleOffsets{{
    {{{1, 0}, {1, 1}}},
    {{{0, 1}, {1, 1}}},
    {{{1, 0}, {0, 1}}},
    {{{-1, 1}, {0, 1}}},
    {{{-1, 0}, {-1, 1}}},
    {{{0, 1}, {-1, 0}}},
    {{{-1, 0}, {-1, -1}}},
    {{{0, -1}, {-1, -1}}},
    {{{0, -1}, {-1, 0}}},
    {{{0, -1}, {1, -1}}},
    {{{1, 0}, {1, -1}}},
    {{{1, 0}, {0, -1}}},
}};

constexpr int kSearchReach = 5;            ///< in cells around the ghost point
constexpr double kWidening = 0.1;          ///< in cell diagonals
// Seventy steps of 0.1 add seven cell diagonals to the starting distance, while the search covers
// five cells to each side of the ghost.
constexpr int kMostWidenings = 70;         ///< enough to leave the reach of the search
constexpr double kOnNodeTolerance = 1e-9;  ///< in cell widths
constexpr double kOnEdgeTolerance = 1e-12;

Node shifted(Node node, Node offset) { return {node.i + offset.i, node.j + offset.j}; }

/// The first of the cells 0 … n that holds `position`.
int cell_along(const Line& coordinates, const Line& widths, int n, double position) {
    // The cap at n gives a position beyond the last cell that cell, and one below the first
    // coordinate stays in cell 0. The tolerance keeps a point on a shared node in the lower cell
    // despite rounding: with nodes 0, 1, 2 and unit widths, 1.0 gives cell 0 and 1.5 gives cell 1.
    int k = 0;
    while (k < n && position - coordinates(k) > (1.0 + kOnNodeTolerance) * widths(k)) ++k;
    return k;
}

int corners_inside(const Grid& grid, Node cell) {
    int count = 0;
    for (const Node corner : {Node{0, 0}, Node{1, 0}, Node{1, 1}, Node{0, 1}}) {
        if (grid.is_inside(shifted(cell, corner))) ++count;
    }
    return count;
}

Node nearest_node(const Grid& grid, Node around, Point point) {
    Node nearest = around;
    double shortest = std::numeric_limits<double>::infinity();
    for (int j = around.j - kSearchReach; j <= around.j + kSearchReach; ++j) {
        for (int i = around.i - kSearchReach; i <= around.i + kSearchReach; ++i) {
            // The comparison below is strict, so among equally near nodes the one with the lowest
            // j, then the lowest i, wins. If the grid holds none of the candidates, `around`
            // itself comes back.
            if (!grid.sort_grid.holds({i, j})) continue;
            const double length = distance(grid.point(i, j), point);
            if (length < shortest) {
                shortest = length;
                nearest = {i, j};
            }
        }
    }
    return nearest;
}

bool holds_point(const Grid& grid, const Triangle& triangle, Point point) {
    // The weights sum to 1, so their absolute values sum to 1 only if none is negative. Weights of
    // 1.2, -0.1 and -0.1 give 1.4 and put the point outside.
    const auto weights = shape_functions(grid, triangle, point);
    return std::abs(weights[0]) + std::abs(weights[1]) + std::abs(weights[2]) <=
           1.0 + kOnEdgeTolerance;
}

}  // namespace

Position check_position(const Grid& grid, Node node) {
    // The band takes precedence over the test for inside. A node that touches the inside only
    // diagonally is no ghost, as only the four direct neighbours are tried.
    if (grid.sort_grid(node) == PointClass::band) return Position::band;
    if (grid.is_inside(node)) return Position::elsewhere;
    for (const Node step : {Node{0, 1}, Node{0, -1}, Node{1, 0}, Node{-1, 0}}) {
        if (grid.is_inside(shifted(node, step))) return Position::ghost;
    }
    return Position::elsewhere;
}

Node point1(const Grid& grid, Node near, Point point, Console& console) {
    const Node cell{cell_along(grid.x_coord, grid.dx_a, grid.nx(), point.x),
                    cell_along(grid.z_coord, grid.dz_a, grid.nz(), point.z)};
    if (grid.uniform) {
        // With near.i = 3 this loop is empty up to cell.i = 5. It only reports a distant cell and
        // does not alter the one returned.
        for (int k = near.i + 2; k < cell.i; ++k) console.pause("error in point1, i");
        for (int k = near.j + 2; k < cell.j; ++k) console.pause("error in point1, j");
    }
    return cell;
}

bool check_points(const Grid& grid, Node cell) { return corners_inside(grid, cell) >= 3; }

bool check_point1(const Grid& grid, Node cell) { return corners_inside(grid, cell) == 4; }

bool check_points_tri(const Grid& grid, const Triangle& triangle) {
    return std::ranges::all_of(triangle, [&](Node vertex) { return grid.is_inside(vertex); });
}

double tri_area_sign(Point p1, Point p2, Point p3) {
    // Half the cross product of the two edges from p1: (0,0), (1,0), (0,1) gives 0.5, and swapping
    // the last two gives -0.5.
    return 0.5 * ((p2.x - p1.x) * (p3.z - p1.z) - (p3.x - p1.x) * (p2.z - p1.z));
}

double tri_area(Point p1, Point p2, Point p3) { return std::abs(tri_area_sign(p1, p2, p3)); }

std::array<double, 3> shape_functions(const Grid& grid, const Triangle& triangle, Point point) {
    const Point p1 = grid.point(triangle[0]);
    const Point p2 = grid.point(triangle[1]);
    const Point p3 = grid.point(triangle[2]);
    const double area = tri_area_sign(p1, p2, p3);
    // Each weight is the area left when `point` replaces that vertex, over the whole area. Both
    // areas carry the sign of the orientation, so a point inside gets positive weights whichever
    // way the vertices run.
    const double n1_tri = tri_area_sign(point, p2, p3) / area;
    const double n2_tri = tri_area_sign(p1, point, p3) / area;
    const double n3_tri = tri_area_sign(p1, p2, point) / area;
    return {n1_tri, n2_tri, n3_tri};
}

double mirror_distance(const Grid& grid, Node ghost, double ghost_distance) {
    const double diagonal = grid.diagonal(ghost.i, ghost.j);
    // For a diagonal of 1, a distance of 0.3 is kept, while 0.1 is replaced by 0.5.
    return ghost_distance >= 0.2 * diagonal ? ghost_distance : 0.5 * diagonal;
}

Point mirror_point(Point point, Point foot, double beyond) {
    // A foot 2 away with `beyond` = 1 gives a stretch of 1.5, which ends 3 from `point`. The two
    // points must differ, or the ray has no direction.
    const double stretch = 1.0 + beyond / distance(point, foot);
    return {point.x + stretch * (foot.x - point.x), point.z + stretch * (foot.z - point.z)};
}

std::optional<MirrorTriangle> get_q_tri(const Grid& grid, Node ghost, Point foot,
                                        bool inside_only) {
    const auto usable = [&](Node vertex) {
        // Membership of the grid is tested first, so is_inside is asked only about nodes that the
        // grid holds. The ghost is barred from its own interpolation.
        return grid.sort_grid.holds(vertex) && vertex != ghost &&
               (!inside_only || grid.is_inside(vertex));
    };
    double dist = mirror_distance(grid, ghost, distance(grid.point(ghost), foot));
    for (int widening = 0; widening <= kMostWidenings; ++widening) {
        const Point mirror = mirror_point(grid.point(ghost), foot, dist);
        const Node first = nearest_node(grid, ghost, mirror);
        // In each quadrant two triangles split the cell along the diagonal from `first`, and a
        // third leaves out the far corner, which helps where that corner is not usable. The first
        // match wins. Testing the vertices before the geometry keeps shape_functions away from
        // nodes off the grid.
        for (const auto& offsets : kTriangleOffsets) {
            const Triangle triangle{first, shifted(first, offsets[0]), shifted(first, offsets[1])};
            if (std::ranges::all_of(triangle, usable) && holds_point(grid, triangle, mirror)) {
                return MirrorTriangle{triangle, mirror, dist};
            }
        }
        // The distance grows from the foot, so the one returned can exceed what mirror_distance
        // gave; the caller gets it along with the triangle.
        dist += kWidening * grid.diagonal(ghost.i, ghost.j);
    }
    return std::nullopt;
}

}  // namespace nuva
