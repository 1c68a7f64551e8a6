/*
 * Runs the moment method on the plasmas of plasmas.h and compares it with fits, analytic limits
 * and its own conservation laws. Plain tests use deuterium; the fixture adds carbon and repeats
 * its tests with two and three moments. Most checks are ratios near 1, so that they do not depend
 * on the size of the quantity. The last two tests cover the status flag and a balance that has no
 * solution.
 */
#include "neoclassical/neoclass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "neoclassical/plasmas.h"
#include "neoclassical/sauter.h"

namespace nuva::test {
namespace {

using enum NeoclassStatus;

// With |f_hat| = 20 the pressure term has the weight 1 + 2 = 3. Electrons and ions each hold half
// the pressure and have |T'/T| = 2, so their temperature terms get 2 × 1/2 = 1.
TEST(Neoclass, DeuteriumAgreesWithTheSauterFits) {
    const SauterCoefficients c = final_bootstrap_coeffs(0.45, 1.0);
    const double pressure = 2.0 * 5e19 * 5.0 * kJoulePerKev;
    const double sauter = 20.0 * pressure * (3.0 * c.l31 + c.l32 + c.alfa * c.l34);
    // A q of zero makes the collisionality vanish, so the fit is taken in the same banana limit as
    // the moment method.
    const SurfaceShape collisionless{.q = 0.0, .r = 3.0, .eps = 0.1};
    const double conductivity = sigmaneo(0.45, 5e19, 5000.0, 1.0, collisionless).signeo;

    for (const auto& [order, expected] : {std::pair{2, -1.5169e6}, {3, -1.531e6}}) {
        const NeoclassResult result = neoclass(deuterium(order));
        // `deuterium()` leaves out both the potato orbits and the Pfirsch-Schlüter factors, and
        // the flag then names the latter.
        EXPECT_EQ(result.status_flag, no_pfirsch_schlueter);
        EXPECT_NEAR(result.bootstrap_jb / expected, 1.0, 1e-3);
        EXPECT_NEAR(-result.bootstrap_jb / sauter, 0.875, 0.005);
        EXPECT_NEAR(result.parallel_resistivity * conductivity, 0.93, 0.002);
    }
}

TEST(Neoclass, WithoutTrappedParticlesTheResistivityIsSpitzers) {
    for (const int order : {2, 3}) {
        for (const double trapped_fraction : {1e-6, 0.0}) {
            NeoclassInput input = deuterium(order);
            input.trapped_fraction = trapped_fraction;
            const NeoclassResult result = neoclass(input);
            EXPECT_NEAR(result.parallel_resistivity * sigmaneo(0.0, 5e19, 5000.0, 1.0).sigsptz, 1.0,
                        0.03);
            // The allowance shrinks with the trapped fraction: 10 at 1e-6, and nothing at 0, where
            // the current has to be exactly zero.
            EXPECT_NEAR(result.bootstrap_jb, 0.0, 1e7 * trapped_fraction);
        }
    }
}

TEST(Neoclass, AnExternalForceActsLikeTheElectricField) {
    NeoclassInput input = deuterium();
    input.e_dot_b_avg = -0.25;
    // A field acts on a species with the force density charge × n × <E·B>. Equal and opposite
    // forces on ions and electrons therefore imitate a field of -0.25, and the current they drive
    // times the resistivity must give -0.25 back.
    const double force = -0.25 * kElementaryCharge * 5e19;
    input.isotopes[kIons].charge_states[0].external_force = {force, 0.0, 0.0};
    input.isotopes[kElectrons].charge_states[0].external_force = {-force, 0.0, 0.0};
    const NeoclassResult result = neoclass(input);
    EXPECT_NEAR(result.external_jb * neoclass(deuterium()).parallel_resistivity, -0.25, 1e-12);
    const FluxParts& flux = result.species_transport[kElectrons].particle_flux_parts;
    EXPECT_NEAR(flux.external_force / flux.electric_field, 1.0, 1e-12);

    input.e_dot_b_avg = 0.0;
    // Without a field there is no driven current to divide by, and the resistivity is reported as
    // 0. The bootstrap current does not depend on the field, hence the exact comparison.
    EXPECT_EQ(neoclass(input).parallel_resistivity, 0.0);
    EXPECT_EQ(neoclass(input).bootstrap_jb, result.bootstrap_jb);
}

TEST(Neoclass, IonsFlowPoloidallyWithTheirTemperatureGradient) {
    // In the banana limit at large aspect ratio <B²>u_θ = 1.17 f_hat T'/e.
    NeoclassInput input = deuterium(3);
    // So few trapped particles stand for a large aspect ratio, where the coefficient 1.17 holds.
    input.trapped_fraction = 0.01;
    const Moments u = neoclass(input).species_transport[kIons].poloidal_velocity.gradients;
    // Here 6.25 is <B²>, 20 is |f_hat| and 10 × 1000 is |T'|/e in volts. f_hat and T' are both
    // negative, so the expected flow is positive.
    EXPECT_NEAR(u[0] * 6.25 / (20.0 * 10.0 * 1000.0), 1.17, 0.06);
}

class NeoclassWithCarbon : public ::testing::TestWithParam<int> {
  public:
    // `result` is computed from `input` and must be declared after it. A test that changes `input`
    // has to call neoclass() again; until then `result` belongs to the unchanged plasma.
    NeoclassInput input = with_carbon(GetParam());
    NeoclassResult result = neoclass(input);
};
INSTANTIATE_TEST_SUITE_P(Moments, NeoclassWithCarbon, ::testing::Values(2, 3));

// Carbon lists its charge states from 1 up, and the first four are empty, so the species are
// deuterium, electrons, C5+ and C6+ in this order.
TEST_P(NeoclassWithCarbon, ListsTheChargeStatesAboveTheCutoff) {
    ASSERT_EQ(result.species.size(), 4U);
    EXPECT_EQ(result.species[kElectrons].species_charge, -1);
    EXPECT_EQ(result.species[2].species_charge, 5);
    EXPECT_EQ(result.species[3].species_isotope, 2U);
    // The weight is the share of n Z² within the isotope. The densities are 1 to 4, which gives
    // 25/(25 + 144) ≈ 0.148.
    EXPECT_DOUBLE_EQ(result.species[2].charge_weight, 25.0 / (25.0 + 4.0 * 36.0));

    // The density of C5+ equals this cutoff and is dropped: a species has to lie above it.
    input.density_cutoff = 2e17;
    EXPECT_EQ(neoclass(input).species.size(), 3U);
    // Now C6+ at 8e17 goes as well. An isotope that is left empty is not an error, and the flag is
    // the one of the full plasma.
    input.density_cutoff = 1e18;  // an isotope without a species
    EXPECT_EQ(neoclass(input).status_flag, no_potato);
}

TEST_P(NeoclassWithCarbon, EveryFluxIsAmbipolar) {
    for (const auto part : {&FluxParts::banana_plateau, &FluxParts::pfirsch_schlueter,
                            &FluxParts::classical, &FluxParts::electric_field}) {
        double current = 0.0;
        double scale = 0.0;
        for (std::size_t s = 0; s < result.species.size(); ++s) {
            const double flux = result.species_transport[s].particle_flux_parts.*part;
            current += result.species[s].species_charge * flux;
            scale += std::abs(result.species[s].species_charge * flux);
        }
        // The charge-weighted fluxes must cancel within each part, not just in their sum. As the
        // comparison is strict, a part that is zero for all species would fail too.
        EXPECT_LT(std::abs(current), 1e-10 * scale);
    }
}

TEST_P(NeoclassWithCarbon, TheRadialFieldOnlyRotatesThePlasma) {
    input.phi_gradient = 3e4;
    const NeoclassResult rotating = neoclass(input);
    EXPECT_NEAR(rotating.bootstrap_jb / result.bootstrap_jb, 1.0, 1e-10);
    const double gain = rotating.species_transport[kIons].parallel_velocity.gradients[0] -
                        result.species_transport[kIons].parallel_velocity.gradients[0];
    // The gain is -f_hat Φ' = 20 × 3e4 = 6e5, a rigid rotation. It carries no net current in a
    // neutral plasma, so the bootstrap current above stays the same.
    EXPECT_NEAR(gain / (20.0 * 3e4), 1.0, 1e-9);
}

TEST_P(NeoclassWithCarbon, TransportMatricesReproduceTheCurrentAndTheFluxes) {
    input.phi_gradient = 3e3;
    // Electrons at 3.5 keV beside ions at 5 keV reveal a matrix that is scaled with the
    // temperature of the wrong species.
    input.isotopes[kElectrons].isotope_temperature = 3.5;
    result = neoclass(input);
    // Sums over the driving species b the pressure-like drive and the temperature drive, both
    // divided by the temperature of b and taken with a minus sign.
    const auto driven = [&](auto by_pressure, auto by_temperature) {
        double sum = 0.0;
        for (std::size_t b = 0; b < result.species.size(); ++b) {
            const Species& s = result.species[b];
            sum -= (s.charge_drive_gradient / s.charge_density * by_pressure(b) +
                    s.temp_gradient * by_temperature(b)) /
                   s.temperature;
        }
        return sum;
    };
    const double jb = driven([&](auto b) { return result.species_transport[b].bootstrap_jb_p; },
                             [&](auto b) { return result.species_transport[b].bootstrap_jb_t; });
    EXPECT_NEAR(jb / result.bootstrap_jb, 1.0, 1e-9);

    for (std::size_t a = 0; a < result.species.size(); ++a) {
        const Species& s = result.species[a];
        const SpeciesTransport& t = result.species_transport[a];
        const double velocity = t.particle_flux_parts.gradient_driven() / s.charge_density;
        const double heat_velocity =
            t.heat_flux_parts.gradient_driven() / (s.charge_density * s.temperature * kJoulePerKev);
        // The first index of the matrices is the driving species and the second the one that
        // responds. The columns give velocities, so the fluxes were divided by n, and the heat
        // flux by n T.
        EXPECT_NEAR(driven([&](auto b) { return result.diffusion_p(b, a); },
                           [&](auto b) { return result.diffusion_t(b, a); }),
                    velocity, 1e-9 * std::abs(velocity));
        EXPECT_NEAR(driven([&](auto b) { return result.heat_conductivity_p(b, a); },
                           [&](auto b) { return result.heat_conductivity_t(b, a); }),
                    heat_velocity, 1e-9 * std::abs(heat_velocity));
    }
}

// Cross terms pair up: particles driven by the temperature gradient against heat driven by the
// pressure gradient. The densities enter because the matrices hold velocities. Temperatures
// cancel, since all species here are at 5 keV.
TEST_P(NeoclassWithCarbon, TransportHasOnsagersSymmetry) {
    const auto n = [&](std::size_t s) { return result.species[s].charge_density; };
    for (std::size_t a = 0; a < result.species.size(); ++a) {
        for (std::size_t b = 0; b < result.species.size(); ++b) {
            const auto ratio = [&](const PairTable<double>& x, const PairTable<double>& y) {
                return n(a) * x(b, a) / (n(b) * y(a, b));
            };
            EXPECT_NEAR(ratio(result.diffusion_p, result.diffusion_p), 1.0, 1e-8);
            EXPECT_NEAR(ratio(result.heat_conductivity_t, result.heat_conductivity_t), 1.0, 1e-8);
            EXPECT_NEAR(ratio(result.diffusion_t, result.heat_conductivity_p), 1.0, 1e-8);
        }

        // The Ware pinch is the counterpart of the bootstrap current.
        const SpeciesTransport& t = result.species_transport[a];
        const double pinch = t.eb_particle_velocity * n(a) * 5.0 * kJoulePerKev * input.b2_avg;
        EXPECT_NEAR(pinch / t.bootstrap_jb_p, -1.0, 1e-8);
        EXPECT_GT(t.species_diffusivity, 0.0);
    }
}

TEST(Neoclass, StatusTellsWhatWasLeftOutOrWentWrong) {
    using In = NeoclassInput;
    // Negative values name what was left out of a valid result, positive ones an error, and 0
    // means that nothing was left out.
    const std::pair<int, std::function<void(In&)>> cases[] = {
        {0, [](In&) {}},
        {-1, [](In& in) { in.potato_switch = false; }},
        {-1, [](In& in) { in.potato_length_scale = 0.0; }},
        {-2,
         [](In& in) {
             // The factors are not zero but their sum is, which counts as having none.
             in.ps_factors = {1e-3, -1e-3, 0.0};
         }},
        {-3, [](In& in) { in.trapped_fraction = 0.0; }},
        {-4, [](In& in) { in.trapped_fraction = 0.0, in.ps_factors = {}; }},
        {1, [](In& in) { in.moment_order = 1; }},
        {1, [](In& in) { in.moment_order = 4; }},
        {2, [](In& in) { in.isotopes.resize(1); }},
        {2, [](In& in) { in.isotopes.resize(10); }},
        {3, [](In& in) { in.isotopes[2].charge_states.resize(19); }},
        {3,
         [](In& in) {
             in.isotopes = {{}, {}};
         }},
        {4, [](In& in) { in.density_cutoff = 4.9e19; }},
        {4,
         [](In& in) {
             // Three more isotopes with 18 charge states make 54 + 4 = 58 species, which is too
             // many. The case before has too few: with the cutoff at 4.9e19 deuterium at 4.42e19
             // drops out and only the electrons remain.
             in.isotopes.resize(6, {40.0, 5.0, 0.0, {18, {1e15, 0.0}}});
         }},
        {6, [](In& in) { in.trapped_fraction = 1.01; }},
        {6, [](In& in) { in.trapped_fraction = std::nan(""); }},
        {7, [](In& in) { in.isotopes[kElectrons].isotope_amu = 0.0; }},
        {7, [](In& in) { in.isotopes[kIons].isotope_temperature = -1.0; }},
        {8, [](In& in) { in.f_hat = 0.0; }},
    };
    for (const auto& [status, change] : cases) {
        In input = with_carbon(3);
        input.potato_switch = true;
        input.potato_field_scale = 2.5;
        input.potato_length_scale = 3.0;
        change(input);
        const NeoclassResult result = neoclass(input);
        EXPECT_EQ(static_cast<int>(result.status_flag), status);
        EXPECT_EQ(result.parallel_resistivity > 0.0, status <= 0) << status;
        if (status <= 0) {
            // The result says whether potato orbits were really used. They are switched off when
            // their length scale is 0, or when neither trapped particles nor Pfirsch-Schlüter
            // factors are left.
            EXPECT_EQ(result.potato_switch, status != -1 && status != -4) << status;
        }
    }
}

TEST(Neoclass, WithoutFrictionAndViscosityTheBalanceIsSingular) {
    const NeoclassInput input = deuterium();
    // A zero friction and zero viscosities leave a matrix of zeros, and neoclass_flow() must
    // report this in place of returning flows.
    const Friction none = sum_friction(input, PairTable<double>(2));
    EXPECT_FALSE(neoclass_flow(input, find_species(input), none, std::vector<MomentMatrix>(2)));
}

}  // namespace
}  // namespace nuva::test
