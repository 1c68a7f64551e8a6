/*
 * Computes the poloidal field from differences of the flux, dividing each part by the radius where
 * it is centred.
 */
#include "geometry/derivatives.h"

#include <cmath>

namespace nuva {

double radius_of_difference(const Grid& grid, int i) {
    // A column at 1.0 with cell width 0.2 gives 1.1.
    if (i == 1) return grid.x_coord(i) + 0.5 * grid.dx_a(i);
    if (i == grid.nx()) return grid.x_coord(i) - 0.5 * grid.dx_a(i - 1);
    return grid.x_coord(i);
}

double bpol(const Grid& grid, int i, int j, const Cross& psi, double scale) {
    const Gradient gradient = psi_derivative_new(grid, i, j, psi);
    return std::hypot(gradient.dpsidz / grid.x_coord(i),
                      gradient.dpsidx / radius_of_difference(grid, i)) /
           scale;
}

}  // namespace nuva
