/*
 * Builds the table of rows from which a boundary condition sets the flux at grid points beside the
 * boundary curve. For each such point it finds a foot on the curve, takes the prescribed boundary
 * values there, mirrors the point across the foot, and stores the nodes and weights that
 * interpolate at the mirror point. Each interpolated row is marked direct or coupled, and the
 * coupled ones are those that `settle_coupled_rows` iterates. The settings choose between two foot
 * searches and between interpolation in a cell or a triangle.
 */
#include "profiles/ghost_table.h"

#include <algorithm>

#include "base/constants.h"
#include "geometry/boundary_foot.h"
#include "geometry/stencil.h"

namespace nuva {
namespace {

enum class MirrorRule { cell, triangle };

/// Where `position` lies in cell k, from 0 at its lower end to 1 at its upper end.
double share_of_cell(const Line& coordinates, const Line& widths, int k, double position) {
    // The clamp keeps the bilinear weights between 0 and 1 even when the mirror point falls
    // slightly outside the cell. For a cell from 2.0 of width 0.5, position 2.1 gives 0.2 and 1.99
    // gives 0.
    return std::clamp((position - coordinates(k)) / widths(k), 0.0, 1.0);
}

/// Bilinear interpolation in the cell that holds the mirror point.
void mirror_in_cell(GhostRow& row, Position position, Point foot, const Grid& grid,
                    Console& console) {
    const Point point = grid.point(row.node);
    // A band point counts as lying at distance 0 from the curve, whatever its true distance, and
    // that 0 also enters the choice of the mirror distance. The two distances must therefore be
    // set in this order, before the mirror point is formed.
    row.ghost_distance = position == Position::ghost ? distance(point, foot) : 0.0;
    row.mirror_distance = mirror_distance(grid, row.node, row.ghost_distance);

    const Point mirror = mirror_point(point, foot, row.mirror_distance);
    const auto [i, j] = point1(grid, row.node, mirror, console);
    const double u = share_of_cell(grid.x_coord, grid.dx_a, i, mirror.x);
    const double v = share_of_cell(grid.z_coord, grid.dz_a, j, mirror.z);
    // The corners run around the cell from its lower left, each node beside its own weight, and
    // the weights add up to 1. With u = 0.25 and v = 0.5 they are 0.375, 0.125, 0.125 and 0.375.
    row.corners = {{{{i, j}, (1.0 - u) * (1.0 - v)},
                    {{i + 1, j}, u * (1.0 - v)},
                    {{i + 1, j + 1}, u * v},
                    {{i, j + 1}, (1.0 - u) * v}}};
    // A coupled row is solved by repeated sweeps, while `settle_coupled_rows` passes over a direct
    // one.
    row.kind = check_points(grid, {i, j}) ? GhostRow::Kind::direct : GhostRow::Kind::coupled;
}

/// Linear interpolation in a triangle. A row that finds none stays pinned to the boundary value.
void mirror_in_triangle(GhostRow& row, Point foot, const Grid& grid, BcType type) {
    const bool inside_only =
        type == BcType::inner_triangle || type == BcType::coarse_inner_triangle;
    const auto triangle = get_q_tri(grid, row.node, foot, inside_only);
    if (!triangle) return;

    row.ghost_distance = distance(grid.point(row.node), foot);
    row.mirror_distance = triangle->dist;
    const auto weights = shape_functions(grid, triangle->vertices, triangle->mirror);
    // Fills one corner per triangle vertex. Any corner beyond these keeps what the new row held.
    for (std::size_t k = 0; k < weights.size(); ++k) {
        row.corners[k] = {triangle->vertices[k], weights[k]};
    }
    row.kind = check_points_tri(grid, triangle->vertices) ? GhostRow::Kind::direct
                                                          : GhostRow::Kind::coupled;
}

// The foot comes first, since the boundary values, both distances and the mirror point all depend
// on it. The steps after it only add to the row, so an early return still leaves a valid one with
// its boundary values.
GhostRow make_row(const Settings& settings, const Boundary& boundary, const Grid& grid, Node node,
                  Position position, FootSearch search, MirrorRule mirror, Console& console) {
    const BcType type = settings.bc_type;
    const Point point = grid.point(node);
    const RadialPosition radial = boundary.radius(grid, node.i, node.j);
    // Such a band point serves as its own foot. That saves the search and makes the distance below
    // exactly 0, so the row ends before any mirroring.
    const bool on_curve = position == Position::band && square(radial.r) <= radial.offset_squared();
    // The plasma neighbour of a ghost point may lie across either of the two adjoining cells.
    const double reach =
        std::max(grid.diagonal(node.i, node.j), grid.diagonal(node.i - 1, node.j - 1));
    const Point foot = on_curve ? point : find_foot(boundary, point, reach, search, console);

    GhostRow row{.node = node};
    // Both values are taken at the foot, not at the grid point, because they are prescribed on the
    // curve itself.
    if (prescribes_boundary_flux(type)) row.psi_bound = boundary_flux(settings, boundary, foot);
    if (prescribes_edge_flow(type)) row.psi_diff_bound = edge_psi_diff(settings, boundary, foot);

    // A point that coincides with its foot gives no direction to mirror along.
    if (distance(point, foot) == 0.0) return row;
    // The cell rule serves ghost and band points alike. Under the triangle rule a band point gets
    // no interpolation and keeps only its boundary values.
    if (mirror == MirrorRule::cell) {
        mirror_in_cell(row, position, foot, grid, console);
    } else if (position == Position::ghost) {
        mirror_in_triangle(row, foot, grid, type);
    }
    return row;
}

GhostTable build_table(const Settings& settings, const Boundary& boundary, const Grid& grid,
                       FootSearch search, MirrorRule mirror, Console& console) {
    // Rows are stored in the order in which the grid is visited. The Gauss-Seidel sweeps follow
    // that order, or its reverse, so changing it changes their path to convergence.
    GhostTable table;
    for_each_point(grid, [&](int i, int j) {
        const Position position = check_position(grid, {i, j});
        if (position == Position::elsewhere) return;
        table.push_back(
            make_row(settings, boundary, grid, {i, j}, position, search, mirror, console));
    });
    return table;
}

GhostTable initialize_bc_equations(const Settings& settings, const Boundary& boundary,
                                   const Grid& grid, Console& console) {
    return build_table(settings, boundary, grid, FootSearch::newton, MirrorRule::cell, console);
}

GhostTable initialize_bc_minimum(const Settings& settings, const Boundary& boundary,
                                 const Grid& grid, Console& console) {
    return build_table(settings, boundary, grid, FootSearch::minimum, MirrorRule::cell, console);
}

GhostTable initialize_bc_tri_equations(const Settings& settings, const Boundary& boundary,
                                       const Grid& grid, Console& console) {
    return build_table(settings, boundary, grid, FootSearch::newton, MirrorRule::triangle, console);
}

}  // namespace

// `n` is the number of grid points in x. The first two types use ghost points on every grid, the
// other listed ones only from `bc_switch` points on: with a switch at 65, a grid of 33 gets none
// and one of 65 does. Types not listed use none.
bool uses_ghost_points(const Settings& settings, int n) {
    switch (settings.bc_type) {
        case BcType::mirror:
        case BcType::mirror_edge_flow: return true;
        // On a rectangle these two types do without ghost points at any resolution.
        case BcType::flux_with_vacuum:
        case BcType::flux: return n >= settings.bc_switch && settings.tri_type != Shape::rectangle;
        case BcType::coarse_mirror:
        case BcType::psiprim:
        case BcType::coarse_mirror_rotating:
        case BcType::coarse_mirror_edge_flow:
        case BcType::coarse_limited:
        case BcType::coarse_limited_zero:
        case BcType::coarse_limited_den:
        case BcType::coarse_limited_den_zero:
        case BcType::triangle:
        case BcType::coarse_triangle:
        case BcType::inner_triangle:
        case BcType::coarse_inner_triangle: return n >= settings.bc_switch;
        default: return false;
    }
}

// An empty table means that this grid uses no ghost points, and sweeps over it end at once. The
// triangle types are sorted out before `bc_setup_option` is read, so that option affects only the
// cell rule.
GhostTable initialize_bc(const Settings& settings, const Boundary& boundary, const Grid& grid,
                         Console& console) {
    if (!uses_ghost_points(settings, grid.nx())) return {};
    if (uses_triangles(settings.bc_type))
        return initialize_bc_tri_equations(settings, boundary, grid, console);
    return settings.bc_setup_option == FootSearch::minimum
               ? initialize_bc_minimum(settings, boundary, grid, console)
               : initialize_bc_equations(settings, boundary, grid, console);
}

// The table is read by the angle of `point` alone, so its distance from the curve does not enter.
double boundary_flux(const Settings& settings, const Boundary& boundary, Point point) {
    return value_on_turn(settings.psib_data, boundary.angle_of(point));
}

// A table, when there is one, takes precedence over the formula. Without it the value grows with
// the square of the major radius: at x = 2 it is four times that at x = 1.
double edge_psi_diff(const Settings& settings, const Boundary& boundary, Point point) {
    if (settings.numerical_psi_diff) {
        return value_on_turn(settings.edge_psi_diff_data, boundary.angle_of(point));
    }
    return settings.mass / settings.ev * settings.omega_0 * square(point.x);
}

}  // namespace nuva
