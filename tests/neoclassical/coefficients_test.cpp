// The friction and the viscosity of the moment method against kinetic theory.
#include <gtest/gtest.h>

#include <cmath>

#include "base/constants.h"
#include "neoclassical/plasmas.h"
#include "neoclassical/viscosity.h"

namespace nuva::test {
namespace {

/// The first entry of the viscosity matrix over m n/τ, with τ the time of collisions among its
/// kind.
double normalised_viscosity(const NeoclassInput& input, std::size_t s) {
    const std::vector<Species> species = find_species(input);
    const PairTable<double> tau = neoclass_tau(input.isotopes, species).collision_time;
    return neoclass_mu(input, species, tau)[s][0][0] * tau(s, s) /
           (species[s].mass * species[s].charge_density);
}

TEST(Friction, IsSelfAdjointAtEqualTemperatures) {
    const NeoclassInput input = with_carbon(3);
    const NeoclassResult result = neoclass(input);
    const PairTable<double> weight = neoclass_tau(input.isotopes, result.species).friction_weight;
    for (std::size_t a = 0; a < weight.size(); ++a) {
        for (std::size_t b = 0; b < weight.size(); ++b) {
            for (std::size_t k = 0; k < kMaxMoments; ++k) {
                for (std::size_t l = 0; l < kMaxMoments; ++l) {
                    const double ab = weight(a, b) * result.friction_field_coef(a, b)[k][l];
                    const double ba = weight(b, a) * result.friction_field_coef(b, a)[l][k];
                    EXPECT_NEAR(ab / ba, 1.0, 1e-12) << a << b << k << l;
                }
            }
        }
    }
}

TEST(Friction, ElectronCollisionTimeIsBraginskiis) {
    // τ = 3.44e11 s × (T/eV)^1.5 / (n lnΛ), with lnΛ = 16.73.
    const NeoclassInput input = deuterium();
    const Collisions collisions = neoclass_tau(input.isotopes, find_species(input));
    const double expected = 3.44e11 * std::pow(5000.0, 1.5) / (5e19 * 16.73);
    EXPECT_NEAR(collisions.collision_time(kElectrons, kIons) / expected, 1.0, 1e-3);
}

TEST(Viscosity, BananaLimitHasItsAnalyticValue) {
    // μ = (√2 - ln(1 + √2) + Z) ft/(1 - ft) × m n/τ, where the ions see no other species.
    NeoclassInput input = deuterium();
    const double like = std::sqrt(2.0) - std::log(1.0 + std::sqrt(2.0));
    EXPECT_NEAR(normalised_viscosity(input, kElectrons) / ((like + 1.0) * 0.45 / 0.55), 1.0, 0.02);
    EXPECT_NEAR(normalised_viscosity(input, kIons) / (like * 0.45 / 0.55), 1.0, 0.03);

    // Sheared rotation squeezes the orbits of the ions; μ falls as S^(-3/2).
    const double unsqueezed = normalised_viscosity(input, kIons);
    input.phi_curvature = -3.0 * kElementaryCharge * 6.25 / (2.0 * kProtonMass * 400.0);
    EXPECT_NEAR(normalised_viscosity(input, kIons) / unsqueezed, 1.0 / 8.0, 1e-12);

    input.trapped_fraction = 1.0;
    EXPECT_TRUE(std::isfinite(normalised_viscosity(input, kIons)));
}

TEST(Viscosity, FluidLimitIsBraginskiis) {
    // Here μ = 3 η Σ ps_factors, and η = 0.73 p τ for the electrons.
    NeoclassInput input = deuterium();
    input.trapped_fraction = 0.0;
    input.n_grad_theta = 0.0;
    input.ps_factors = {1e-3, 0.0, 0.0};
    const NeoclassResult result = neoclass(input);
    const double tau =
        neoclass_tau(input.isotopes, result.species).collision_time(kElectrons, kIons);
    const double eta = result.viscosity_coef[kElectrons][0][0] / 3e-3;
    EXPECT_NEAR(eta / (5e19 * 5.0 * kJoulePerKev * tau), 0.72, 0.01);
}

TEST(Viscosity, PlateauDoesNotDependOnCollisions) {
    // μ = √π m n v Σ ps_factors(j)/(j n·∇θ)
    NeoclassInput input = deuterium();
    input.trapped_fraction = 0.0;
    input.ps_factors = {6e-4, 4e-4, 3e-4};
    const NeoclassResult result = neoclass(input);
    const Species& ions = result.species[kIons];
    const double expected = std::sqrt(kPi) * ions.mass * 5e19 * ions.thermal_speed * 9e-4 * 6.0;
    EXPECT_NEAR(result.viscosity_coef[kIons][0][0] / expected, 1.0, 0.01);
}

TEST(Viscosity, PotatoOrbitsMatterOnlyNearTheAxis) {
    const auto gain = [](double trapped_fraction) {
        NeoclassInput input = deuterium();
        input.trapped_fraction = trapped_fraction;
        const double without = normalised_viscosity(input, kElectrons);
        input.potato_switch = true;
        input.potato_field_scale = 2.5;
        input.potato_length_scale = 3.0;
        return normalised_viscosity(input, kElectrons) / without;
    };
    EXPECT_NEAR(gain(0.6), 1.0, 1e-3);
    // On the axis itself they leave a viscosity that no longer falls with the trapped fraction.
    EXPECT_NEAR(gain(1e-7) / gain(1e-6), 10.0, 0.01);
}

}  // namespace
}  // namespace nuva::test
