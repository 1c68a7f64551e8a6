// First derivatives of a field on a grid whose cell widths may vary.
#pragma once

#include <array>

#include "geometry/grid.h"

namespace nuva {

struct Gradient {
    double dpsidx = 0.0;
    double dpsidz = 0.0;

    double squared() const { return dpsidx * dpsidx + dpsidz * dpsidz; }
};

/// The values of a field at a grid point and at its four neighbours.
struct Cross {
    double centre = 0.0;
    double west = 0.0;
    double east = 0.0;
    double south = 0.0;
    double north = 0.0;
};

inline Cross cross_at(const Field& field, int i, int j) {
    return {field(i, j), field(i - 1, j), field(i + 1, j), field(i, j - 1), field(i, j + 1)};
}

/// Derivative at node k of n from the values below, at and above it: exact for a parabola, and
/// one-sided at the two ends.
inline double line_derivative(const Line& widths, int k, int n, const std::array<double, 3>& f) {
    const double below = widths(k - 1);
    const double above = widths(k);
    if (k == 1) return (f[2] - f[1]) / above;
    if (k == n) return (f[1] - f[0]) / below;
    return (below * below * (f[2] - f[1]) + above * above * (f[1] - f[0])) /
           (below * above * (below + above));
}

inline Gradient psi_derivative_new(const Grid& grid, int i, int j, const Cross& psi) {
    return {line_derivative(grid.dx_a, i, grid.nx(), {psi.west, psi.centre, psi.east}),
            line_derivative(grid.dz_a, j, grid.nz(), {psi.south, psi.centre, psi.north})};
}

inline Gradient psi_derivative(const Grid& grid, int i, int j, const Field& psi) {
    return psi_derivative_new(grid, i, j, cross_at(psi, i, j));
}

/// The radius at which ∂/∂R in column i is centred: at the sides of the box, half a cell away.
double radius_of_difference(const Grid& grid, int i);

/// The poloidal field |∇ψ|/R at a grid point, in units of `scale`.
double bpol(const Grid& grid, int i, int j, const Cross& psi, double scale);

}  // namespace nuva
