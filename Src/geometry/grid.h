// The grid of one level: where its columns and rows lie, and on which side of the boundary each of
// its points is.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/field.h"

namespace nuva {

enum class PointClass : std::int8_t {
    outside = -1,
    band = 0,    ///< on the boundary, or within 1 % of a cell diagonal inside it
    inside = 1,  ///< in the two-curve model: between the curves
    core = 2,    ///< two-curve model only: inside the inner interface
};

/// A point of the poloidal plane: x is the major radius R [m].
struct Point {
    double x = 0.0;
    double z = 0.0;
};

inline double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Grid {
    Line x_coord;
    Line z_coord;
    Line dx_a;        ///< width of the cell to the right of each column
    Line dz_a;        ///< height of the cell above each row
    double dx = 0.0;  ///< mean cell width, which a uniform grid has everywhere
    double dz = 0.0;
    bool uniform = true;
    GridArray<PointClass> sort_grid;

    int nx() const { return sort_grid.nx(); }
    int nz() const { return sort_grid.nz(); }

    Point point(int i, int j) const { return {x_coord(i), z_coord(j)}; }
    Point point(Node node) const { return point(node.i, node.j); }
    Point lower_left() const { return point(1, 1); }
    Point upper_right() const { return point(nx(), nz()); }

    /// Length of the diagonal of the cell to the upper right of a point.
    double diagonal(int i, int j) const { return std::hypot(dx_a(i), dz_a(j)); }

    /// True at the points whose values the solvers compute.
    bool is_inside(int i, int j) const { return sort_grid(i, j) > PointClass::band; }
    bool is_inside(Node node) const { return is_inside(node.i, node.j); }
};

/// The area of the cross-section that a grid point stands for.
inline double area_element(const Grid& grid, int i, int j) {
    return 0.25 * (grid.dx_a(i - 1) + grid.dx_a(i)) * (grid.dz_a(j - 1) + grid.dz_a(j));
}

}  // namespace nuva
