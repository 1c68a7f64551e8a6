// The limited slope of van Leer, J. Comput. Phys. 14 (1974) 361, which carries the density to the
// cell faces without overshooting at a density step.
#pragma once

#include "geometry/derivatives.h"

namespace nuva {

/// The harmonic mean of the two one-sided difference quotients, and 0 at an extremum.
inline double van_leer_slope_new(double l, double c, double r, double dxl, double dxr) {
    const double a = (r - c) / dxr;
    const double b = (c - l) / dxl;
    const bool monotonic = (a > 0.0 && b > 0.0) || (a < 0.0 && b < 0.0);
    return monotonic ? 2.0 * a * (b / (a + b)) : 0.0;
}

inline double van_leer_slope(double l, double c, double r, double dx) {
    return van_leer_slope_new(l, c, r, dx, dx);
}

/// A field at a grid point and, by the limited slopes, on the four faces of the point's cell.
inline Cross limited_faces(const Grid& grid, int i, int j, const Cross& f) {
    const double west = grid.dx_a(i - 1);
    const double east = grid.dx_a(i);
    const double south = grid.dz_a(j - 1);
    const double north = grid.dz_a(j);
    const double slope_x = van_leer_slope_new(f.west, f.centre, f.east, west, east);
    const double slope_z = van_leer_slope_new(f.south, f.centre, f.north, south, north);
    return {f.centre, f.centre - 0.5 * west * slope_x, f.centre + 0.5 * east * slope_x,
            f.centre - 0.5 * south * slope_z, f.centre + 0.5 * north * slope_z};
}

}  // namespace nuva
