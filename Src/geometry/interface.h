// The inner interface of the two-curve model follows the contour ψ = psi_e as the solve goes on.
#pragma once

#include "base/console.h"
#include "geometry/boundary.h"
#include "settings/run_state.h"

namespace nuva {

/// One step of the tracking. Up to `inter_switch` points `fraction` follows `psi_e`, and beyond
/// that `psi_e` follows `fraction`. From `inter_switch` points on the interface also moves a
/// twentieth of the way to the contour, `inorm` measures the move and the grid is classed anew.
void update_interface(const Field& psi, int inter_switch, Boundary& boundary, Grid& grid,
                      RunState& state, Console& console);

}  // namespace nuva
