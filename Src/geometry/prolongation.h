// Carries a field from m × m points to the next finer level of 2m - 1 points per side.
#pragma once

#include "geometry/grid.h"

namespace nuva {

/// Bilinear interpolation with the cell widths of the `fine` grid.
Field interp_nonuni(const Field& coarse, const Grid& fine);

/// The same with equal widths, for n × n points.
Field interp(const Field& coarse, int n);

}  // namespace nuva
