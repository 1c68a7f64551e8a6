// Small files that describe the grid, the boundary and the place of the axis.
#pragma once

#include "geometry/boundary.h"
#include "geometry/grid.h"

namespace nuva {

/// "geom.dat": the sides of the box.
void geom(const Grid& grid);

/// "NUVA_xgrid.dat" and "NUVA_zgrid.dat". The grid size is written with the restart files.
void grid_output(const Grid& grid);

/// "psimax.dat"
void write_axis(Point axis);

/// "r_of_theta.dat" and, for a single tabulated curve, "rprim_of_theta.dat".
void r_of_theta(const Boundary& boundary);

/// "psi_boundary.txt": the flux along a rectangle a few cells inside the edge of the grid.
void psi_boundary_plot(const Grid& grid, const Field& psi);

}  // namespace nuva
