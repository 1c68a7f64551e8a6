// The fits of Sauter, Angioni and Lin-Liu, Phys. Plasmas 6 (1999) 2834 and 9 (2002) 5140, to the
// bootstrap coefficients and the parallel conductivity at any collisionality. Densities are in
// 1/m³ and temperatures in eV; `ft` is the effective fraction of trapped particles.
#pragma once

#include <optional>

namespace nuva {

/// The effective charge that is assumed where none is given.
inline constexpr double kDefaultZeff = 2.0;

/// What the collisionality needs to know about a flux surface.
struct SurfaceShape {
    double q = 0.0;    ///< safety factor, positive
    double r = 0.0;    ///< major radius [m]
    double eps = 0.0;  ///< inverse aspect ratio
};

struct SauterCoefficients {
    double l31 = 0.0;   ///< of the pressure gradient
    double l32 = 0.0;   ///< of the electron temperature gradient
    double l34 = 0.0;   ///< of the ion temperature gradient, together with `alfa`
    double alfa = 0.0;  ///< the poloidal ion flow that this gradient drives
};

SauterCoefficients final_bootstrap_coeffs(double ft, double zeff = kDefaultZeff,
                                          double nuestar = 0.0, double nuistar = 0.0);

struct SauterPlasma {
    double te = 0.0;
    double ne = 0.0;
    double ti = 0.0;
    double ni = 0.0;  ///< of the main ions
    double zeff = kDefaultZeff;
    double zion = 1.0;  ///< charge number of the main ions
};

struct BootstrapCoefficients {
    SauterCoefficients collisionless;
    SauterCoefficients collisional;
};

BootstrapCoefficients bootstrap_coeffs(double ft, const SurfaceShape& shape,
                                       const SauterPlasma& plasma);

struct Conductivity {
    double signeo = 0.0;   ///< neoclassical [1/Ωm]
    double sigsptz = 0.0;  ///< Spitzer's [1/Ωm]
    double nuestar = 0.0;  ///< the electron collisionality behind `signeo`
};

/// Without a `shape` the collisionality is taken to be 0.01.
Conductivity sigmaneo(double ft, double ne, double te, double zeff = kDefaultZeff,
                      std::optional<SurfaceShape> shape = std::nullopt);

}  // namespace nuva
