// Incomplete elliptic integrals, by the duplication theorem (Carlson, Numer. Math. 33 (1979) 1).
// Invalid arguments pause the run; if the integral does not exist the result is then a NaN.
#pragma once

#include "base/console.h"

namespace nuva {

/// The symmetric integral of the first kind, for x, y, z >= 0 of which at most one is 0.
double rf(double x, double y, double z, Console& console);

/// The symmetric integral of the second kind, for z > 0 and x, y >= 0 of which at most one is 0.
double rd(double x, double y, double z, Console& console);

/// Legendre's F(phi, k), for |phi| <= pi/2 and |k sin(phi)| <= 1.
double ellf(double phi, double k, Console& console);

/// Legendre's E(phi, k), over the same range.
double elle(double phi, double k, Console& console);

}  // namespace nuva
