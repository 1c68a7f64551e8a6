// The bootstrap current and the resistivities as plot files, over the flux and across the midplane.
#pragma once

#include <span>

#include "neoclassical/bootstrap_surfaces.h"

namespace nuva {

/// The models whose currents are plotted. The moment method alone has no layout of its own, and
/// leaves the two files of the current empty.
enum class BootstrapOption { sauter = 0, moment = 1, both = 2 };

/// Writes "bootstrap.plt", "bootstrap_R.plt", "neoclass_res.plt" and "neoclass_res_R.plt".
void bootstrap_output(const MagneticOutput& magnetic, std::span<const BootstrapSurface> surfaces,
                      BootstrapOption bootstrap_option = BootstrapOption::both);

}  // namespace nuva
