// The files that describe flux surfaces.
#pragma once

#include <span>

#include "diagnostics/magnetic_output.h"

namespace nuva {

/// "poloidal_viscosity.plt", "magnetic_R.plt", "magnetic_psi.plt" and the "vpsi_….plt" files. Of
/// two normal-velocity files with the same label the later replaces the earlier.
void write_surface_files(const MagneticOutput& magnetic);

/// "r_edge_of_theta.dat"
void write_plasma_boundary(std::span<const RayHit> contour);

}  // namespace nuva
