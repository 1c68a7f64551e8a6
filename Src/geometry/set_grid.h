// Builds the grid of a level inside the computational box, and fits that box to the boundary.
#pragma once

#include "base/console.h"
#include "geometry/boundary.h"
#include "geometry/grid.h"
#include "numerics/value_and_slope.h"
#include "settings/settings.h"

namespace nuva {

/// The columns and rows of an nx × nz grid, with every point classed as outside.
Grid set_grid(const Settings& settings, int nx, int nz, Console& console);

/// The n × n grid of a level, with its points classed against the boundary.
Grid set_grid(const Settings& settings, const Boundary& boundary, int n, Console& console);

void set_sort_grid(Grid& grid, const Boundary& boundary);

/// The settings with the box fitted around the boundary, if their `grid_type` asks for that.
Settings pack_grid(Settings settings, const Boundary& boundary);

/// Stops the run unless the box of `settings` holds the edge of the domain. `asked` is the
/// `grid_type` of the input, which may have had the box fitted.
void require_box_holds(const Settings& settings, const Boundary& boundary, GridType asked);

/// The equations whose root is the ratio q of neighbouring cell widths on a stretched grid.
struct Stretching {
    GridType grid_type = GridType::geometric;
    int n_temp = 0;        ///< grid points (geometric) or stretched cells (half geometric)
    double g_ratio = 0.0;  ///< ratio of two lengths that the cells must fill

    ValueAndSlope grid_delta(double q) const;

    /// A variant in which `n_temp` cells add up to `g_ratio` times the first.
    ValueAndSlope grid_delta_2(double q) const;
};

}  // namespace nuva
