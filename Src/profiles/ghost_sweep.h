// The two ways in which a boundary condition visits the points outside the plasma.
#pragma once

#include <cmath>
#include <cstddef>

#include "profiles/level.h"

namespace nuva {

/// Calls `visit(i, j)` at every point outside the boundary or in its band.
template <class Visit>
void for_each_exterior_point(const Grid& grid, Visit&& visit) {
    for_each_point(grid, [&](int i, int j) {
        if (!grid.is_inside(i, j)) visit(i, j);
    });
}

/// The largest relative change among the values stored through it.
class RelativeChange {
  public:
    void store(double& place, double value) {
        // 0/0, a value that stays 0, is no change.
        largest_ = std::fmax(largest_, std::abs((value - place) / place));
        place = value;
    }

    double largest() const { return largest_; }

  private:
    double largest_ = 0.0;
};

enum class SweepOrder { forwards, alternating };

/// Gauss-Seidel sweeps of `update(row, change)` over the coupled rows, until nothing that it stores
/// through `change` moves any more.
template <class Update>
void settle_coupled_rows(const Level& level, SweepOrder order, Update&& update) {
    constexpr double kTolerance = 1e-13;
    constexpr int kMostSweeps = 10001;
    const GhostTable& rows = level.ghosts;

    double error = 0.0;
    for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
        const bool backwards = order == SweepOrder::alternating && sweep % 2 == 1;
        RelativeChange change;
        for (std::size_t m = 0; m < rows.size(); ++m) {
            const GhostRow& row = rows[backwards ? rows.size() - 1 - m : m];
            if (row.kind == GhostRow::Kind::coupled) update(row, change);
        }
        error = change.largest();
        if (error < kTolerance) return;
    }
    level.console.print("bc not converged, error:", error);
}

inline void report_unknown_bc_type(const Level& level) {
    level.console.print("unknown option for bc_type:");
    level.console.print("bc_type =     ", code(level.settings.bc_type));
}

}  // namespace nuva
