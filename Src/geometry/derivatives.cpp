#include "geometry/derivatives.h"

#include <cmath>

namespace nuva {

double bpol(const Grid& grid, int i, int j, const Cross& psi, double scale) {
    const Gradient gradient = psi_derivative_new(grid, i, j, psi);
    // A one-sided difference belongs to the middle of its cell.
    const double r = grid.x_coord(i);
    const double r_of_difference = i == 1           ? r + 0.5 * grid.dx_a(i)
                                   : i == grid.nx() ? r - 0.5 * grid.dx_a(i - 1)
                                                    : r;
    return std::hypot(gradient.dpsidz / r, gradient.dpsidx / r_of_difference) / scale;
}

}  // namespace nuva
