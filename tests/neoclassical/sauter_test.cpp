/*
 * Pins the fits for the bootstrap coefficients and the conductivity to known numbers, then checks
 * that the coefficients of a whole plasma agree with the same fits when the collisionalities are
 * passed by hand. The first two tests therefore support the third.
 */
#include "neoclassical/sauter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nuva {
namespace {

void expect_coefficients(const SauterCoefficients& got, const SauterCoefficients& expected) {
    EXPECT_NEAR(got.l31, expected.l31, 1e-7);
    EXPECT_NEAR(got.l32, expected.l32, 1e-7);
    EXPECT_NEAR(got.l34, expected.l34, 1e-7);
    EXPECT_NEAR(got.alfa, expected.alfa, 1e-7);
}

TEST(Sauter, CoefficientsHaveTheirKnownValuesAndLimits) {
    expect_coefficients(final_bootstrap_coeffs(0.5),
                        {0.5916667, -0.1588945, 0.5916667, -0.6943620});
    expect_coefficients(final_bootstrap_coeffs(0.5, 2.0, 0.1, 0.1),
                        {0.4736245, -0.0446548, 0.4717420, -0.5483031});
    // With all particles trapped the current is the full pressure-driven one, and with none
    // trapped it vanishes. `alfa` goes to -1.17 there, but `l34` = 0 removes it from the current.
    for (const double zeff : {1.0, 2.0, 4.5}) {
        expect_coefficients(final_bootstrap_coeffs(1.0, zeff), {1.0, 0.0, 1.0, 0.0});
        expect_coefficients(final_bootstrap_coeffs(0.0, zeff), {0.0, 0.0, 0.0, -1.17});
    }
    // In a fluid the ion flow has changed its sign.
    EXPECT_NEAR(final_bootstrap_coeffs(0.5, 1.0, 0.0, 1e6).alfa, 2.1, 1e-6);
}

TEST(Sauter, ConductivitiesHaveTheirKnownValues) {
    const Conductivity untrapped = sigmaneo(0.0, 1e19, 1000.0, 1.0);
    EXPECT_NEAR(untrapped.sigsptz, 3.67925e7, 100.0);
    EXPECT_EQ(untrapped.signeo, untrapped.sigsptz);
    // Without a surface shape there is no geometry to form a collisionality from, and this fixed
    // value is reported.
    EXPECT_EQ(untrapped.nuestar, 0.01);

    EXPECT_NEAR(sigmaneo(0.3, 1e19, 1000.0).sigsptz, 2.17006e7, 100.0);
    EXPECT_NEAR(sigmaneo(0.3, 1e19, 1000.0).signeo, 1.48678e7, 100.0);
    const Conductivity shaped = sigmaneo(0.3, 1e19, 1000.0, 2.0, SurfaceShape{2.0, 3.0, 0.2});
    EXPECT_NEAR(shaped.signeo, 1.57511e7, 100.0);
    EXPECT_NEAR(shaped.nuestar, 0.151662, 1e-6);

    // Without a density the Coulomb logarithm is 17 in place of 16.3332.
    EXPECT_NEAR(sigmaneo(0.0, 0.0, 1000.0, 1.0).sigsptz / untrapped.sigsptz, 16.3332 / 17.0, 1e-5);
}

TEST(Sauter, CollisionalitiesComeFromThePlasma) {
    const SurfaceShape shape{2.0, 3.0, 0.2};
    const BootstrapCoefficients hot =
        bootstrap_coeffs(0.3, shape, {.te = 1000.0, .ne = 1e19, .ti = 800.0, .ni = 8e18});
    expect_coefficients(hot.collisionless, final_bootstrap_coeffs(0.3));
    // No Zeff is passed above, and the expected values are those for Zeff = 2.
    expect_coefficients(hot.collisional, final_bootstrap_coeffs(0.3, 2.0, 0.1516620, 0.0750424));

    // A cold, dense plasma has the logarithm 10 in the coefficients, but less in the conductivity.
    const double ne = 1e19;
    const double te = 1.0;
    const double nuestar = sigmaneo(0.3, ne, te, 2.0, shape).nuestar;
    const double coulomb_log = 31.3 - std::log(std::sqrt(ne) / te);
    // Here 31.3 - 21.87 = 9.43. Were it near 10, the comparison below could not tell the two
    // logarithms apart.
    ASSERT_LT(coulomb_log, 9.5);
    const double l31 =
        bootstrap_coeffs(0.3, shape, {.te = te, .ne = ne, .ti = te, .ni = ne}).collisional.l31;
    // The collisionality is proportional to the logarithm, so a factor of 10/9.43 turns one into
    // the other.
    EXPECT_NEAR(l31 / final_bootstrap_coeffs(0.3, 2.0, nuestar * 10.0 / coulomb_log).l31, 1.0,
                1e-9);
}

}  // namespace
}  // namespace nuva
