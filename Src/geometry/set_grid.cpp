/*
 * Turns the box and the spacing kind of the settings into node positions, and stops the run when
 * box, spacing and boundary do not fit together. Each axis starts from cell widths, which are
 * equal, stretched by a root q or read from a table; coordinates() sums them from the lower edge,
 * and require_closed() tests that the sum ends at the upper one. A failed search for q therefore
 * surfaces there. The overload that takes a boundary then classes the points and tests the plasma
 * cells. A box to be fitted must pass through pack_grid() first, since set_grid() uses the box as
 * it stands.
 */
#include "geometry/set_grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/stop.h"
#include "geometry/shapes.h"
#include "numerics/roots.h"
#include "settings/advice.h"

namespace nuva {
namespace {

constexpr double kClosureTolerance = 1e-12;
constexpr double kBandWidth = 0.01;  ///< in cell diagonals
// Size of a fitted box relative to the curve: a curve from R = 4 to 8 gets x_size = 4.1892, so the
// box runs from 3.9054 to 8.0946.
constexpr double kBoxMargin = 1.0473;
// Samples can miss the true extreme of the curve. On a circle the miss is at most about 5e-6 of
// the radius, which the margin above absorbs easily.
constexpr int kBoxSamples = 1000;

/// Between these many angles, a smooth curve can bulge beyond its samples by a millionth of its
/// radius at most, far less than a grid point's band.
constexpr int kEdgeSamples = 10000;

/// How far, relative to the box, the curve may pass an edge of the box that it touches.
constexpr double kEdgeTolerance = 1e-12;

/// Share of the box that the stretched cells of a half-geometric grid fill.
constexpr double kStretchedShare = 0.4;

/// The ratio of neighbouring widths. Without one the result is 0, and the grid fails to close.
double width_ratio(const Stretching& stretching, Console& console) {
    // Both forms of grid_delta() are also zero at q = 1, where all cells are equal and the share
    // asked for is not met. The search starts just above 1 to keep that root out.
    const auto equation = [&](double q) { return stretching.grid_delta(q); };
    return rtsafe(equation, {1.00000001, 2.0}, 1e-16, 100000, console).value_or(0.0);
}

/// Widths that start at `first`, grow by the ratio q up to cell `last_growing`, and then stay.
Line growing_widths(int n, double first, double q, int last_growing) {
    Line widths(n, first);
    // Cell 1 and the cell 0 before the box both keep `first`; the loop goes on to n + 1 so that
    // the entries past the last node are set too.
    for (int k = 2; k <= n + 1; ++k) widths(k) = widths(k - 1) * (k <= last_growing ? q : 1.0);
    return widths;
}

/// Where the first half of the cells of a geometric grid ends.
double geometric_middle(const Settings& settings) {
    return 0.25 * (settings.x_size + settings.rmajor);
}

Line geometric_widths(const Settings& settings, int nx, Console& console) {
    // Length from the left edge of the box to the middle. For odd nx the equation reduces to q^m =
    // g_ratio - 1 with m = (nx - 1)/2, so a root above 1 exists only if this length is positive
    // and less than half of x_size. With g_ratio = 4 and nx = 65, q^32 = 3 and q is about 1.035.
    const double inner_length =
        geometric_middle(settings) - (settings.rcenter - 0.5 * settings.x_size);
    const double q =
        width_ratio({GridType::geometric, nx, settings.x_size / inner_length}, console);
    const int inner_cells = (nx - 1) / 2;
    // The first width comes from the sum of a geometric series, chosen so that the first
    // inner_cells widths add up to inner_length.
    return growing_widths(nx, inner_length * (1.0 - q) / (1.0 - std::pow(q, inner_cells)), q,
                          nx + 1);
}

Line half_geometric_widths(const Settings& settings, int nx, Console& console) {
    const int cells = (nx - 1) / 2;
    // For nx = 7 there are 3 stretched cells and q is about 1.618. For nx = 5 there would be 2 and
    // the root would be 3, above the upper limit of the search, hence the least size in
    // closure_advice().
    const double q = width_ratio({GridType::half_geometric, cells, kStretchedShare}, console);
    // Width of the equal cells in the outer part. Dividing it by q^(cells - 1) gives the first
    // width, so that the last stretched cell comes out exactly this wide and the two parts join
    // without a jump.
    const double widest = settings.x_size * (1.0 - kStretchedShare) / cells;
    return growing_widths(nx, widest / std::pow(q, cells - 1), q, cells);
}

/// The widths of n points from `table`, in the block that "input_xgrid.dat" has for nx points.
Line tabulated_widths(const Settings& settings, const std::vector<double>& table, int nx, int n,
                      double size) {
    // The block is looked up in dx_ext for both axes, so the z table must have its blocks at the
    // same places. If size 3 stands at index 10, its two widths are the entries 11 and 12.
    const auto block = std::ranges::find(settings.dx_ext, nx) - settings.dx_ext.begin();
    // Also catches a size that dx_ext does not list: the search then returns the end of that
    // table, and the columns are read before the rows.
    if (block + n > std::ssize(table)) {
        throw Stop(concat("input_xgrid.dat and input_zgrid.dat need a line ", nx,
                          " followed by the cell widths of that grid size"));
    }
    Line widths(n);
    for (int k = 0; k <= n + 1; ++k) {
        // Only n - 1 widths are in the table. Entry 0 repeats the first of them, and entries n and
        // n + 1 repeat the last.
        widths(k) = size * table[static_cast<std::size_t>(block + std::clamp(k, 1, n - 1))];
        if (!(widths(k) > 0.0)) {
            throw Stop(concat("input_xgrid.dat and input_zgrid.dat: the cell widths of grid size ",
                              nx, " must be positive"));
        }
    }
    return widths;
}

/// The axis of a spacing table: its file and what its widths lie between.
struct TableAxis {
    const char* file;
    const char* grid_lines;
    const char* coordinate;
};

constexpr TableAxis kColumns{"input_xgrid.dat", "columns", "R"};
constexpr TableAxis kRows{"input_zgrid.dat", "rows", "z"};

/// A width that is positive but below the rounding of its coordinate puts two lines of the grid
/// in one place, where no difference or spline can tell them apart.
void require_separated(const Line& positions, int nx, int n, const TableAxis& axis) {
    for (int k = 0; k <= n; ++k) {
        if (positions(k + 1) > positions(k)) continue;
        throw Stop(concat(axis.file, ": width ", std::clamp(k, 1, n - 1), " of grid size ", nx,
                          " is too small to part the ", axis.grid_lines, " ", k, " and ", k + 1,
                          ", which both lie at ", axis.coordinate, " = ", positions(k),
                          ": widen it"));
    }
}

Line coordinates(double first, const Line& widths, int n) {
    Line positions(n, first);
    // One extra node lies on each side of the box, as far out as the adjoining width. With first =
    // 1, widths of 0.5 and n = 3, the nodes are 1, 1.5 and 2, and the extra ones 0.5 and 2.5.
    positions(0) = first - widths(1);
    for (int k = 1; k <= n; ++k) positions(k + 1) = positions(k) + widths(k);
    return positions;
}

/// Where the run placed the box, from the boundary or from eqdsk_file, its keys cannot move it.
std::string geometric_advice(const Settings& settings) {
    constexpr const char* kNeed =
        "grid_type 1 needs R = (x_size + rmajor)/4 to lie in the inner half of the box";
    if (!settings.box_fitted && !settings.input_eqdsk) return kNeed;
    return concat(settings.box_fitted ? "grid_type -11 fits the box to the boundary"
                                      : "grid_type 1 takes the box and rmajor from eqdsk_file",
                  ", from R = ", settings.rcenter - 0.5 * settings.x_size, " to ",
                  settings.rcenter + 0.5 * settings.x_size, ", and R = (x_size + rmajor)/4, here ",
                  geometric_middle(settings), ", must lie in its inner half: ",
                  settings.input_eqdsk ? "choose another grid_type"
                                       : "choose grid_type 1 and a box of your own with x_size "
                                         "and rcenter, or another grid_type");
}

std::string closure_advice(const Settings& settings) {
    switch (spacing_of(settings.grid_type)) {
        case GridType::geometric: return geometric_advice(settings);
        case GridType::half_geometric: return "grid_type 2 needs odd grid sizes of 7 or more";
        case GridType::tabulated:
            return "the widths of each size in input_xgrid.dat and input_zgrid.dat must add up to "
                   "1";
        default: return "check rcenter, zcenter, x_size and z_size";
    }
}

// Compares the last node with the edge that the widths were meant to reach. The z error is taken
// relative to z_size because the top edge of the box may lie at z = 0. When width_ratio() returned
// 0, the widths come out as zero, infinite or NaN; the test is written so that a NaN error also
// ends in the Stop.
void require_closed(const Grid& grid, const Settings& settings) {
    const double x_right = settings.rcenter + 0.5 * settings.x_size;
    const double x_last = grid.x_coord(grid.nx());
    const double z_last = grid.z_coord(grid.nz());
    const double x_error = std::abs((x_last - x_right) / x_right);
    const double z_error = std::abs(z_last - grid.z_coord(1) - settings.z_size) / settings.z_size;
    if (x_error <= kClosureTolerance && z_error <= kClosureTolerance) return;
    throw Stop(
        concat("the grid does not fill the box: ", closure_advice(settings)),
        {"problem in set_grid:", free_format("x_R=", x_right), free_format("x_coord(nx)=", x_last),
         free_format("z_size=", settings.z_size), free_format("z_coord(nz)=", z_last)});
}

// Compares squared distances from the centre with the boundary radius in the direction of the
// point. The negated comparisons send a NaN distance to `outside`.
PointClass classify(const Grid& grid, const Boundary& boundary, int i, int j) {
    const RadialPosition position = boundary.radius(grid, i, j);
    const double offset_squared = position.offset_squared();
    if (!(offset_squared <= square(position.r))) return PointClass::outside;

    // With r = 2 and a cell diagonal of 0.1, points from 1.999 up to and including 2 form the
    // band.
    const double inside_band = position.r - kBandWidth * grid.diagonal(i, j);
    if (!(offset_squared < square(inside_band))) return PointClass::band;

    const bool core = boundary.tri_type == Shape::two_curves &&
                      boundary.radius_1_3(grid.point(i, j)).inside_interface;
    return core ? PointClass::core : PointClass::inside;
}

/// The two edges of the box along one axis.
struct Span {
    double low = 0.0;
    double high = 0.0;

    bool holds(double from, double to) const {
        // Uses absolute values so that a box centred on 0 keeps a tolerance: from -3 to 3 it is
        // 6e-12, where the plain sum would give 0.
        const double tolerance = kEdgeTolerance * (std::abs(low) + std::abs(high));
        return from >= low - tolerance && to <= high + tolerance;
    }
};

Span r_span(const Settings& settings) {
    return {settings.rcenter - 0.5 * settings.x_size, settings.rcenter + 0.5 * settings.x_size};
}

Span z_span(const Settings& settings) {
    return {settings.zcenter - 0.5 * settings.z_size, settings.zcenter + 0.5 * settings.z_size};
}

/// The rectangle lies about the centre of the box.
void require_box_holds_rectangle(const Settings& settings, const Boundary& boundary) {
    const bool wide = boundary.a_elps > 0.5 * settings.x_size;
    const bool tall = boundary.b_elps > 0.5 * settings.z_size;
    if (!wide && !tall) return;
    throw Stop(concat("tri_type -1 needs a_elps and b_elps at most half of x_size and z_size, but ",
                      wide ? concat("a_elps is ", boundary.a_elps, " and x_size ", settings.x_size)
                           : concat("b_elps is ", boundary.b_elps, " and z_size ", settings.z_size),
                      ": the rectangle must lie inside the box"));
}

std::string keys_of_box(bool wide, bool tall) {
    if (wide && tall) return "x_size, z_size, rcenter and zcenter";
    return wide ? "x_size and rcenter" : "z_size and zcenter";
}

}  // namespace

// Tests the outer curve, whereas pack_grid() fits the box to the curve of radius_theta(). With two
// curves, even a fitted box can therefore be too small. `asked` has to be passed separately
// because pack_grid() replaces the grid_type in the settings it returns.
void require_box_holds(const Settings& settings, const Boundary& boundary, GridType asked) {
    if (boundary.tri_type == Shape::rectangle) {
        require_box_holds_rectangle(settings, boundary);
        return;
    }
    const Extent curve = outer_extent_of(boundary, kEdgeSamples);
    const Span across = r_span(settings);
    const Span upwards = z_span(settings);
    const bool wide = !across.holds(curve.r_min, curve.r_max);
    const bool tall = !upwards.holds(curve.z_min, curve.z_max);
    if (!wide && !tall) return;

    const std::string found = concat(
        "the boundary of ", boundary.origin, " spans R from ", curve.r_min, " to ", curve.r_max,
        " and z from ", curve.z_min, " to ", curve.z_max, ", beyond the box from R = ", across.low,
        " to ", across.high, " and z = ", upwards.low, " to ", upwards.high);
    if (fits_box(asked)) {
        throw Stop(concat(found, ": grid_type ", code(asked),
                          " fits the box to the plasma alone; choose a grid_type from 0 to 3 and "
                          "a box that holds the wall: x_size, z_size, rcenter and zcenter"));
    }
    if (settings.input_eqdsk) {
        throw Stop(concat(found, ", as eqdsk_file gives it: let grid_type = -10 fit the box"));
    }
    throw Stop(concat(found, ": change ", keys_of_box(wide, tall)));
}

ValueAndSlope Stretching::grid_delta(double q) const {
    const double n = n_temp;
    if (grid_type == GridType::geometric) {
        // All n - 1 cells cover g_ratio times the length of the first m.
        const int m = (n_temp - 1) / 2;
        // Both lengths are geometric series with the same first width and the same divisor q - 1,
        // which cancel and leave q^(n-1) - 1 = g_ratio (q^m - 1). The second value is the
        // derivative in q.
        return {std::pow(q, n - 1.0) - g_ratio * std::pow(q, m) + g_ratio - 1.0,
                (n - 1.0) * std::pow(q, n - 2.0) - g_ratio * m * std::pow(q, m - 1)};
    }
    // n stretched cells cover the share g_ratio of the box, n cells like the last of them the rest.
    const double a = n * g_ratio / (1.0 - g_ratio);
    // Measured in the widest cell, the stretched part is 1 + 1/q + ... + 1/q^(n-1) and must equal
    // a. Multiplying by (q - 1) q^(n-1) gives the polynomial below without a division that fails
    // at q = 1. For n = 3 and a share of 0.4, a is 2.
    const double power = std::pow(q, n - 2.0);
    return {power * q * ((1.0 - q) * a + q) - 1.0, power * ((n - 1.0) * a + n * q * (1.0 - a))};
}

ValueAndSlope Stretching::grid_delta_2(double q) const {
    // The series (q^n - 1)/(q - 1) = g_ratio, multiplied out, which adds a root at q = 1. For
    // n_temp = 2 and g_ratio = 3 the roots are 1 and 2, and 2 is the one wanted, as 1 + 2 = 3.
    return {std::pow(q, n_temp) - 1.0 - g_ratio * (q - 1.0),
            n_temp * std::pow(q, n_temp - 1) - g_ratio};
}

Grid set_grid(const Settings& settings, int nx, int nz, Console& console) {
    Grid grid;
    grid.sort_grid = {nx, nz, PointClass::outside};
    grid.dx = settings.x_size / (nx - 1);
    grid.dz = settings.z_size / (nz - 1);
    // Equal widths are the default on both axes. The two stretched kinds replace those in R alone;
    // a table replaces both.
    grid.dx_a = Line(nx, grid.dx);
    grid.dz_a = Line(nz, grid.dz);

    const GridType spacing = spacing_of(settings.grid_type);
    grid.uniform = spacing == GridType::uniform;
    switch (spacing) {
        case GridType::uniform: break;
        case GridType::geometric: grid.dx_a = geometric_widths(settings, nx, console); break;
        case GridType::half_geometric:
            grid.dx_a = half_geometric_widths(settings, nx, console);
            break;
        case GridType::tabulated:
            grid.dx_a = tabulated_widths(settings, settings.dx_ext, nx, nx, settings.x_size);
            grid.dz_a = tabulated_widths(settings, settings.dz_ext, nx, nz, settings.z_size);
            break;
        default:
            throw Stop("grid_type must be 0 to 3, or -10 to -13 to fit the box",
                       {free_format("error in grid_type: grid_type=", code(spacing))});
    }
    grid.x_coord = coordinates(settings.rcenter - 0.5 * settings.x_size, grid.dx_a, nx);
    grid.z_coord = coordinates(settings.zcenter - 0.5 * settings.z_size, grid.dz_a, nz);
    // Must be tested apart from closure: a width lost to rounding hardly changes the sum, so the
    // grid would still fill the box.
    if (spacing == GridType::tabulated) {
        require_separated(grid.x_coord, nx, nx, kColumns);
        require_separated(grid.z_coord, nx, nz, kRows);
    }
    require_closed(grid, settings);
    return grid;
}

Grid set_grid(const Settings& settings, const Boundary& boundary, int n, Console& console) {
    Grid grid = set_grid(settings, n, n, console);
    set_sort_grid(grid, boundary);

    bool any_inside = false;
    for_each_point(grid, [&](int i, int j) {
        if (!grid.is_inside(i, j)) return;
        // Points on the edge of the box do not count, so a plasma that touches only those is
        // treated as absent.
        any_inside = any_inside || (i > 1 && i < n && j > 1 && j < n);
        // This is the inner face of the cell around column i, half a width to the left of its
        // node. A node at R = 0.05 with a width of 0.1 puts the face at 0 and stops the run.
        if (grid.x_coord(i) - 0.5 * grid.dx_a(i - 1) <= 0.0) {
            throw Stop(concat(
                "a plasma cell of the ", n, " x ", n, " grid reaches R <= 0: ",
                for_box(settings,
                        {.eqdsk_file = "the box and rmajor come from eqdsk_file, so raise n_min",
                         .fitted = "the box follows the boundary, so raise rmajor or n_min",
                         .own = "raise rmajor, rcenter or n_min"})));
        }
    });
    if (!any_inside) {
        throw Stop(concat("no point of the ", n, " x ", n, " grid lies inside the boundary: ",
                          for_box(settings, {.eqdsk_file = "check eqdsk_file and n_min",
                                             .fitted = "check tri_type and its keys, rmajor and "
                                                       "n_min",
                                             .own = "check tri_type and its keys, rmajor, "
                                                    "rcenter, zcenter, x_size, z_size and "
                                                    "n_min"})));
    }
    return grid;
}

void set_sort_grid(Grid& grid, const Boundary& boundary) {
    for_each_point(grid,
                   [&](int i, int j) { grid.sort_grid(i, j) = classify(grid, boundary, i, j); });
}

Settings pack_grid(Settings settings, const Boundary& boundary) {
    if (!fits_box(settings.grid_type)) return settings;
    const Extent extent = extent_of(boundary, kBoxSamples);
    if (boundary.tri_type == Shape::rectangle) {
        throw Stop("the box cannot be fitted to tri_type -1: choose a grid_type from 0 to 3");
    }
    // Negated so that a NaN extent is refused as well as an empty one.
    if (!(extent.r_max > extent.r_min && extent.z_max > extent.z_min)) {
        throw Stop(concat("the box cannot be fitted to the boundary of ", boundary.origin,
                          ", which spans R from ", extent.r_min, " to ", extent.r_max,
                          " and z from ", extent.z_min, " to ", extent.z_max,
                          ": make that boundary larger"));
    }
    settings.rcenter = 0.5 * (extent.r_max + extent.r_min);
    settings.zcenter = 0.5 * (extent.z_max + extent.z_min);
    settings.x_size = kBoxMargin * (extent.r_max - extent.r_min);
    settings.z_size = kBoxMargin * (extent.z_max - extent.z_min);
    // From here on the settings look like those of a box given by hand. The flag below keeps the
    // fact that it was fitted, which the advice in error messages depends on.
    settings.grid_type = spacing_of(settings.grid_type);
    settings.box_fitted = true;
    return settings;
}

}  // namespace nuva
