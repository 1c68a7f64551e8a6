// The files that describe flux surfaces.
#pragma once

#include <functional>
#include <span>

#include "base/files.h"
#include "diagnostics/magnetic_output.h"

namespace nuva {

/// "poloidal_viscosity.plt", "magnetic_R.plt", "magnetic_psi.plt" and the "vpsi_….plt" files. Of
/// two normal-velocity files with the same label the later replaces the earlier.
void write_surface_files(const MagneticOutput& magnetic);

/// "r_edge_of_theta.dat"
void write_plasma_boundary(std::span<const RayHit> contour);

/// Write one row for each surface, `print_row(file, abscissa, k)`, and close the file: over ψ from
/// the axis outwards, or over R from the inboard to the outboard edge.
using SurfaceRow = std::function<void(OutputFile&, double, std::size_t)>;
void write_over_psi(OutputFile file, std::span<const FluxSurface> surfaces,
                    const SurfaceRow& print_row);
void write_over_r(OutputFile file, std::span<const FluxSurface> surfaces,
                  const SurfaceRow& print_row);

}  // namespace nuva
