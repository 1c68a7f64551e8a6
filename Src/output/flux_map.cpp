/*
 * Resamples the solved flux at evenly spaced points. A uniform grid already has them, and its
 * values are copied. On a stretched grid set_by_solver marks the points with a valid flux,
 * continued_flux extends them outwards ring by ring, and a local cubic is evaluated on the result.
 * The number of rings must cover the reach of that cubic, which is why widest_span is measured
 * first.
 */
#include "output/flux_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "geometry/local_cubic.h"
#include "geometry/stencil.h"

namespace nuva {
namespace {

using Known = GridArray<std::uint8_t>;

constexpr std::array kSteps{Node{1, 0}, Node{-1, 0}, Node{0, 1}, Node{0, -1}};

/// Beyond the points next to the plasma, a local cubic reaches two cells further.
constexpr int kStencilReach = 2;

Node step_by(Node node, Node step, int times) {
    return {node.i + times * step.i, node.j + times * step.j};
}

Known set_by_solver(const Equilibrium& eq) {
    const Grid& grid = eq.grid;
    // With this shape each point counts as known, and continued_flux returns the flux unchanged.
    const bool everywhere = eq.settings.tri_type == Shape::outer_flux;
    Known known(grid.nx(), grid.nz());
    for_each_point(grid, [&](int i, int j) {
        known(i, j) = everywhere || grid.is_inside(i, j) ||
                      check_position(grid, {i, j}) != Position::elsewhere;
    });
    return known;
}

/// How many cells of the grid one cell of the uniform grid spans at most, rounded up.
int widest_span(const Grid& grid) {
    // Starting from 1 keeps the result at least 1. If dx is 0.01 and the narrowest cell 0.004, the
    // ratio 2.5 becomes 3.
    double span = 1.0;
    for (int i = 1; i < grid.nx(); ++i) span = std::max(span, grid.dx / grid.dx_a(i));
    for (int j = 1; j < grid.nz(); ++j) span = std::max(span, grid.dz / grid.dz_a(j));
    return static_cast<int>(std::ceil(span));
}

}  // namespace

// Needs n > 1. The real 1.0 avoids an integer division: node 3 of 5 gives 0.5.
double fraction_of_way(int k, int n) { return (k - 1.0) / (n - 1.0); }

Field continued_flux(const Equilibrium& equilibrium, int layers) {
    Field psi = equilibrium.fields.psi;
    Known known = set_by_solver(equilibrium);
    for (int layer = 1; layer <= layers; ++layer) {
        // New points are marked in a copy, so none serves as a source within its own sweep. Each
        // layer thus adds one ring, whatever the order of the points.
        Known next = known;
        for_each_point(psi, [&](int i, int j) {
            const Node node{i, j};
            if (known(node) != 0) return;
            double sum = 0.0;
            int count = 0;
            for (const Node step : kSteps) {
                const Node near = step_by(node, step, 1);
                const Node far = step_by(node, step, 2);
                // The bounds test must come first, as it guards the lookups after it; if `far` is
                // on the grid, so is `near`. Values of 0.3 near and 0.5 far continue to 0.1.
                if (!psi.holds(far) || known(near) == 0 || known(far) == 0) continue;
                sum += 2.0 * psi(near) - psi(far);
                ++count;
            }
            // A point without a usable pair stays unknown, and a later layer may still reach it.
            if (count == 0) return;
            psi(node) = sum / count;
            next(node) = 1;
        });
        known = std::move(next);
    }
    return psi;
}

std::vector<double> uniform_flux_map(const Equilibrium& equilibrium) {
    const Grid& grid = equilibrium.grid;
    std::vector<double> psirz;
    if (grid.uniform) {
        for_each_point(grid, [&](int i, int j) { psirz.push_back(equilibrium.fields.psi(i, j)); });
        return psirz;
    }
    const Field psi = continued_flux(equilibrium, widest_span(grid) + kStencilReach);
    const LocalCubic flux(grid, psi);
    const Point low = grid.lower_left();
    const Point high = grid.upper_right();
    for_each_point(grid, [&](int i, int j) {
        psirz.push_back(flux({std::lerp(low.x, high.x, fraction_of_way(i, grid.nx())),
                              std::lerp(low.z, high.z, fraction_of_way(j, grid.nz()))}));
    });
    return psirz;
}

}  // namespace nuva
