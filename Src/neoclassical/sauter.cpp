// The equation numbers are those of the paper of 1999.
#include "neoclassical/sauter.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"

namespace nuva {
namespace {

/// Stands in where a density or a temperature is not positive.
constexpr double kTypicalCoulombLog = 17.0;
/// The bootstrap coefficients, but not the conductivity, use no smaller logarithm.
constexpr double kLeastCoulombLog = 10.0;
constexpr double kDefaultCollisionality = 0.01;

/// Eq. (18d)
double electron_coulomb_log(double ne, double te) {
    return ne > 0.0 && te > 0.0 ? 31.3 - std::log(std::sqrt(ne) / te) : kTypicalCoulombLog;
}

/// Eq. (18e)
double ion_coulomb_log(const SauterPlasma& plasma) {
    if (!(plasma.ni > 0.0 && plasma.ti > 0.0)) return kTypicalCoulombLog;
    return 30.0 - std::log(cube(plasma.zion) * std::sqrt(plasma.ni) / std::pow(plasma.ti, 1.5));
}

/// q R n / (T² ε^(3/2)): how the collisions in one bounce of a trapped particle scale.
double bounce_scaling(const SurfaceShape& shape, double density, double temperature) {
    return shape.q * shape.r * density / (square(temperature) * std::pow(shape.eps, 1.5));
}

/// Eq. (18b)
double electron_collisionality(const SurfaceShape& shape, double ne, double te, double zeff,
                               double coulomb_log) {
    return 6.921e-18 * zeff * coulomb_log * bounce_scaling(shape, ne, te);
}

/// Eq. (14a)
double f31(double x, double z) {
    return x + x * (1.4 + x * (-1.9 + x * (0.3 + 0.2 * x))) / (z + 1.0);
}

/// Eqs. (15b) and (15c), the parts of electron-electron and of electron-ion collisions.
double f32(double x, double y, double z) {
    const double x4 = square(x * x);
    const double y4 = square(y * y);
    const double ee = (0.05 + 0.62 * z) / (z * (1.0 + 0.44 * z)) * (x - x4) +
                      (x * x - 1.2 * cube(x) + 0.2 * x4) / (1.0 + 0.22 * z);
    const double ei = -(0.56 + 1.93 * z) / (z * (1.0 + 0.44 * z)) * (y - y4) +
                      4.95 / (1.0 + 2.48 * z) * (y * y - 0.55 * cube(y) - 0.45 * y4);
    return ee + ei + 1.2 / (1.0 + 0.5 * z) * (x4 - y4);
}

/// Eq. (17), with the sign that the erratum gives its last term.
double ion_flow_coefficient(double ft, double nuistar) {
    const double banana = -1.17 * (1.0 - ft) / (1.0 - 0.22 * ft - 0.19 * ft * ft);
    const double root = std::sqrt(nuistar);
    const double plateau = (banana + 0.25 * (1.0 - ft * ft) * root) / (1.0 + 0.5 * root);
    const double fluid = square(nuistar * cube(ft));
    return (plateau + 0.315 * fluid) / (1.0 + 0.15 * fluid);
}

}  // namespace

SauterCoefficients final_bootstrap_coeffs(double ft, double zeff, double nuestar, double nuistar) {
    // Collisions reduce the trapped fraction that each coefficient sees.
    const auto trapped = [&](double plateau, double fluid) {
        return ft / (1.0 + plateau * std::sqrt(nuestar) + fluid * nuestar);
    };
    const double x31 = trapped(1.0 - 0.1 * ft, 0.5 * (1.0 - ft) / zeff);
    const double x34 = trapped(1.0 - 0.1 * ft, 0.5 * (1.0 - 0.5 * ft) / zeff);
    const double xe = trapped(0.26 * (1.0 - ft), 0.18 * (1.0 - 0.37 * ft) / std::sqrt(zeff));
    const double xi = trapped(1.0 + 0.6 * ft, 0.85 * (1.0 - 0.37 * ft) * (1.0 + zeff));
    return {.l31 = f31(x31, zeff),
            .l32 = f32(xe, xi, zeff),
            .l34 = f31(x34, zeff),
            .alfa = ion_flow_coefficient(ft, nuistar)};
}

BootstrapCoefficients bootstrap_coeffs(double ft, const SurfaceShape& shape,
                                       const SauterPlasma& plasma) {
    const double log_e = std::max(electron_coulomb_log(plasma.ne, plasma.te), kLeastCoulombLog);
    const double log_i = std::max(ion_coulomb_log(plasma), kLeastCoulombLog);
    const double nuestar = electron_collisionality(shape, plasma.ne, plasma.te, plasma.zeff, log_e);
    // Eq. (18c)
    const double nuistar =
        4.9e-18 * square(square(plasma.zion)) * log_i * bounce_scaling(shape, plasma.ni, plasma.ti);
    return {final_bootstrap_coeffs(ft, plasma.zeff),
            final_bootstrap_coeffs(ft, plasma.zeff, nuestar, nuistar)};
}

Conductivity sigmaneo(double ft, double ne, double te, double zeff,
                      std::optional<SurfaceShape> shape) {
    const double log_e = electron_coulomb_log(ne, te);
    const double nuestar =
        shape ? electron_collisionality(*shape, ne, te, zeff, log_e) : kDefaultCollisionality;

    // Eq. (18a)
    const double n_of_z = 0.58 + 0.74 / (0.76 + zeff);
    const double sigsptz = 1.9012e4 * std::pow(std::abs(te), 1.5) / (zeff * n_of_z * log_e);

    // Eq. (13)
    const double x = ft / (1.0 + (0.55 - 0.1 * ft) * std::sqrt(nuestar) +
                           0.45 * (1.0 - ft) * nuestar / std::pow(zeff, 1.5));
    const double f33 = 1.0 - x - x * (0.36 - x * (0.59 - 0.23 * x)) / zeff;
    return {.signeo = sigsptz * f33, .sigsptz = sigsptz, .nuestar = nuestar};
}

}  // namespace nuva
