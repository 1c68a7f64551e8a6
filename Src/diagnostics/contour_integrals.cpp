/*
 * Measures the length of two flux contours and the integral of the poloidal field along them, one
 * on either side of the density step. Each grid cell that a contour crosses adds a straight piece
 * between the points where it cuts the cell's edges. The sums are gathered in place as j_jump
 * walks the cells, and require_jump_contours is the separate check for callers that go on to
 * divide by the lengths.
 */
#include "diagnostics/contour_integrals.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/stop.h"
#include "numerics/interpolation.h"

namespace nuva {
namespace {

/// The corners of a cell in its own coordinates, anticlockwise from the lower left.
constexpr std::array<Point, 4> kCorners{{{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}}};

std::array<double, 4> corner_values(const Field& field, int i, int j) {
    return {field(i, j), field(i + 1, j), field(i + 1, j + 1), field(i, j + 1)};
}

// Strict at both ends, so an edge whose corner lies exactly at the level is not crossed. It also
// means that the two values differ, which keeps the division in add_cell() away from 0.
bool lies_between(double level, double a, double b) {
    return std::min(a, b) < level && level < std::max(a, b);
}

/// Adds the straight piece of the contour in cell (i, j); at a saddle there are two pieces.
void add_cell(const Equilibrium& eq, const Field& bpol, int i, int j, ContourIntegral& contour,
              Console& console) {
    const std::array<double, 4> psi = corner_values(eq.fields.psi, i, j);
    const auto [lowest, highest] = std::ranges::minmax(psi);
    if (!lies_between(contour.psival, lowest, highest)) return;

    std::array<Point, 4> crossings;
    std::size_t found = 0;
    for (std::size_t a = 0; a < 4; ++a) {
        const std::size_t b = (a + 1) % 4;
        if (!lies_between(contour.psival, psi[a], psi[b])) continue;
        // Linear interpolation along the edge: corners at 1 and 3 with a level of 1.5 give t =
        // 0.25, a quarter of the way from a to b.
        const double t = (contour.psival - psi[a]) / (psi[b] - psi[a]);
        crossings[found++] = {std::lerp(kCorners[a].x, kCorners[b].x, t),
                              std::lerp(kCorners[a].z, kCorners[b].z, t)};
    }
    if (found < 2) console.print("error in J_jump", i, j);

    // Crossings are paired in the order of the edges, 0 with 1 and 2 with 3, and a crossing
    // without a partner adds nothing.
    for (std::size_t k = 0; k + 1 < found; k += 2) {
        const Point from = crossings[k];
        const Point to = crossings[k + 1];
        // Cell coordinates run from -1 to 1, so a full side measures 2 and the half turns it into
        // one grid spacing.
        const double length =
            0.5 * std::hypot((to.x - from.x) * eq.grid.dx_a(i), (to.z - from.z) * eq.grid.dz_a(j));
        contour.length += length;
        // The field at the middle of the piece stands for the whole piece.
        contour.bpint += length * lin_interp_2d(corner_values(bpol, i, j), 0.5 * (from.x + to.x),
                                                0.5 * (from.z + to.z));
    }
}

/// The average field along a contour needs a contour.
void require_length(const ContourIntegral& contour) {
    if (contour.length > 0.0) return;
    throw Stop(concat("the jump integrals find no flux contour at psi = ", contour.psival,
                      ": raise delta_bern_fact, which narrows the density step that they enclose"));
}

}  // namespace

JumpIntegrals j_jump(const Equilibrium& equilibrium, const Field& bpol, Console& console) {
    const Grid& grid = equilibrium.grid;
    const RunState& state = equilibrium.state;
    // Without a smoothed solve there is no width, and the contours would lie infinitely far off.
    if (state.delta_bern == 0.0) return {};
    // With `delta_bern` = 400 the offset is 2/20, a tenth of `psic`, to each side of the
    // degenerate flux.
    const double offset = 2.0 * state.psic / std::sqrt(state.delta_bern);
    JumpIntegrals jump{.inner = {.psival = state.psi_degen + offset},
                       .outer = {.psival = state.psi_degen - offset}};
    for_each_point(grid, [&](int i, int j) {
        // A cell is named by its lower left point, so the last column and row start none, and that
        // point alone decides whether the cell counts.
        if (i == grid.nx() || j == grid.nz() || !grid.is_inside(i, j)) return;
        add_cell(equilibrium, bpol, i, j, jump.inner, console);
        add_cell(equilibrium, bpol, i, j, jump.outer, console);
    });
    return jump;
}

void require_jump_contours(const JumpIntegrals& jump, const RunState& state) {
    if (state.delta_bern == 0.0) {
        throw Stop(
            "the jump integrals are taken about the density step of the smoothed solve, and none "
            "ran: with jump_option -7 and broot 0, make inter_switch at most n");
    }
    require_length(jump.inner);
    require_length(jump.outer);
}

}  // namespace nuva
