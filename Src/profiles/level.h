// One level of the grid sequence, as the boundary conditions, the density updates and the solvers
// see it.
#pragma once

#include "base/console.h"
#include "geometry/boundary.h"
#include "profiles/fields.h"
#include "profiles/ghost_table.h"
#include "profiles/two_fluid_profiles.h"

namespace nuva {

/// True between the two curves of the two-curve model, and under `bc_type` 7 far from the centre.
inline bool lies_in_vacuum(const Settings& settings, const Grid& grid, int i, int j) {
    constexpr double kPlasmaReach = 0.4;  // in box heights
    if (settings.two_curve() && grid.sort_grid(i, j) == PointClass::inside) return true;
    return settings.bc_type == BcType::flux_with_vacuum &&
           distance(grid.point(i, j), {settings.rmajor, 0.0}) > kPlasmaReach * settings.z_size;
}

struct Level {
    const Settings& settings;
    Console& console;
    Boundary boundary;
    RunState state;
    Grid grid;
    GhostTable ghosts;

    int n() const { return grid.nx(); }

    /// The flux functions under the state of this moment.
    Profiles profiles() const { return {settings, state}; }
    TwoFluidProfiles two_fluid_profiles() const { return {settings, state}; }

    /// Moves on to a grid of `size` points per side, with its point classes and its ghost table.
    void set_size(int size);

    bool lies_in_vacuum(int i, int j) const { return nuva::lies_in_vacuum(settings, grid, i, j); }
};

}  // namespace nuva
