// The two models on surfaces that are made by hand.
#include "neoclassical/bootstrap.h"

#include <gmock/gmock.h>

#include <cmath>

#include "neoclassical/plasmas.h"
#include "neoclassical/sauter.h"

namespace nuva::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// Two copies of the surface of `deuterium()`, where F = 7.5 T m and dρ/dψ = -8/3.
class Bootstrap : public ::testing::Test {
  public:
    // F stays flat at rmajor × b_phi_zero = 3 × 2.5 = 7.5, because fvacuum and fcenter are equal.
    // Density and pressure are flat too, so the gradients of the surface come from the numbers
    // given to surface_plasma() below and not from these profiles.
    Bootstrap() {
        settings.rmajor = 3.0;
        settings.b_phi_zero = 2.5;
        settings.f_opt = FieldLaw::power;
        settings.fvacuum = settings.fcenter = 7.5;
        settings.kappa = settings.alpha = settings.alpha_rho = settings.alpha_mphi = 2.0;
        settings.mu_mag = 1.25e-6;
        settings.mass = 2.0 * kProtonMass;
        settings.me_ov_mi = 2.723e-4;
        settings.ev = kElementaryCharge;
        settings.gamma = 5.0 / 3.0;
        settings.z_eff_0 = 1.0;
        const double rho = 5e19 * settings.mass;
        const double pressure = 2.0 * 5e19 * 5000.0 * settings.ev;
        settings.dcenter = settings.dedge = rho;
        settings.pcenter = settings.pedge = pressure;

        BootstrapSurface s;
        s.psival = 0.5 * state.psic;
        s.qval = 2.0;
        s.jparb_ave = 4e6;
        s.surf_length = 0.3;
        s.b2_avg = 6.25;
        s.inv_b2_avg = 0.1624;
        s.eff_trap = 0.45;
        s.inv_asp_ratio = 0.1;
        s.boot_rcenter = 3.0;
        // boot_fhat has to stay F dρ/dψ = 7.5 × (-8/3) = -20, the f_hat of `deuterium()`. Whoever
        // changes one of the three has to change the others.
        s.rho_prim = -8.0 / 3.0;
        s.boot_fhat = -20.0;
        s.boot_grho_ov_b2 = 0.16;
        // Assigning through the base reference replaces the plasma part of `s` and leaves the
        // geometry set above alone.
        SurfacePlasma& plasma = s;
        // Dividing the derivatives in ψ by dρ/dψ = -8/3 gives n'/n = -1 and p'/p = 8/(-8/3) = -3,
        // hence T'/T = -2 as in `deuterium()`.
        plasma = surface_plasma(settings, {rho, 8.0 / 3.0 * rho}, {pressure, 8.0 * pressure});
        surfaces = {s, s};
    }

    std::vector<SurfaceFailure> sauter() {
        return get_bootstrap2({settings, state}, surfaces, table);
    }
    std::vector<SurfaceFailure> moment(double p_eps = 0.0) {
        return get_bootstrap_neoclass({settings, state}, surfaces, table, p_eps);
    }

    Settings settings;
    RunState state;
    std::vector<BootstrapSurface> surfaces;
    BootstrapTable table{2};
    // These references are bound once to the first row and show whatever the latest run wrote
    // there. They must be declared after `table`, since members are initialised in the order of
    // their declaration.
    const BootstrapCurrent& current = table.j_boot[0];
    const Resistivity& resistivity = table.el_resistivity[0];
};

TEST_F(Bootstrap, BothModelsFillTheirColumns) {
    surfaces[1].eff_trap = 0.0;
    // A zero current would make the bootstrap fraction 0/0. The row must then hold 0 and not NaN,
    // which the exact comparisons below would reject.
    surfaces[1].jparb_ave = 0.0;
    EXPECT_THAT(moment(), IsEmpty());
    EXPECT_THAT(sauter(), IsEmpty());

    // The density is flat at its edge value, which must not count as a vacuum.
    EXPECT_NEAR(current.j_bs_moment, 1.5169e6, 100.0);
    EXPECT_NEAR(current.j_bs_moment / current.j_bs_0, 0.871, 0.001);
    EXPECT_GT(current.j_bs, 0.9 * current.j_bs_0);
    EXPECT_LT(current.j_bs, current.j_bs_0);
    EXPECT_DOUBLE_EQ(current.f_bs, current.j_bs / 4e6);
    EXPECT_DOUBLE_EQ(current.f_bs_moment, current.j_bs_moment / 4e6);
    // The divisor is 2.5 × 6.25 = 15.625, so the ratio is 8e-8 and the tolerance of 1e-20 still
    // asks for about thirteen digits.
    EXPECT_NEAR(current.j_bs_chease / current.j_bs, 1.25e-6 / 15.625, 1e-20);
    EXPECT_NEAR(current.j_bs_0_chease / current.j_bs_0, 1.25e-6 / 15.625, 1e-20);
    EXPECT_NEAR(resistivity.moment / neoclass(deuterium()).parallel_resistivity, 1.0, 1e-9);
    EXPECT_NEAR(resistivity.sauter / resistivity.moment, 1.0, 0.05);

    // Without trapped particles there is no bootstrap current and the resistivity is Spitzer's.
    const BootstrapCurrent& none = table.j_boot[1];
    for (const double j : {none.j_bs_0, none.j_bs, none.f_bs, none.j_bs_moment, none.f_bs_moment}) {
        EXPECT_EQ(j, 0.0);
    }
    // Both rows have the same density, temperature and Zeff, so the Spitzer value of the first row
    // serves as the reference for the second.
    EXPECT_EQ(table.el_resistivity[1].sauter, resistivity.spitzer);
}

TEST_F(Bootstrap, ZeffFollowsItsProfile) {
    settings.delta_z_eff = 4.0;
    settings.z_eff_exp = 2.0;
    EXPECT_THAT(sauter(), IsEmpty());
    // Halfway through the flux the profile gives 1 + 4 × 0.5² = 2, the Zeff passed to sigmaneo()
    // here.
    EXPECT_NEAR(resistivity.spitzer * sigmaneo(0.0, 5e19, 5000.0, 2.0).sigsptz, 1.0, 1e-12);
}

TEST_F(Bootstrap, RotationActsOnlyThroughTheSqueezingOfOrbits) {
    settings.mphi_min = settings.mach_phi_max = 0.4;
    surfaces[1].rho_sec = -40.0;
    EXPECT_THAT(moment(), IsEmpty());
    EXPECT_NEAR(current.j_bs_moment, 1.5169e6, 100.0);

    // S - 1 = |d²Φ/dρ²| m f_hat²/(e <B²>), and here d²Φ/dρ² = -Ω ρ''/ρ'³.
    NeoclassInput input = deuterium();
    // With ρ'' = -40 and ρ' = -8/3 the factor 40 × 27/512 ≈ 2.11 is the magnitude of ρ''/ρ'³. The
    // sign has no effect, as the squeezing takes the absolute value.
    input.phi_curvature = Profiles(settings, state).omegaofpsi(0.05) * 40.0 * 27.0 / 512.0;
    EXPECT_NEAR(table.j_boot[1].j_bs_moment, -neoclass(input).bootstrap_jb, 1.0);
    // This guards the comparison above, which would also pass if the squeezing were too weak to
    // change anything.
    EXPECT_GT(std::abs(table.j_boot[1].j_bs_moment - current.j_bs_moment), 1000.0);
}

TEST_F(Bootstrap, PfirschSchlueterViscosityBringsInTheCollisions) {
    // Going from 5000 to 100 eV shortens the collision time by about 50^1.5 ≈ 354, the Coulomb
    // logarithm aside.
    surfaces[1].boot_te = surfaces[1].boot_ti = 100.0;
    EXPECT_THAT(moment(), IsEmpty());
    // The table is copied because the next run overwrites it, and `current` then shows the new
    // values.
    const BootstrapTable banana = table;
    EXPECT_THAT(moment(1.0), IsEmpty());
    EXPECT_NEAR(current.j_bs_moment / banana.j_boot[0].j_bs_moment, 1.0, 0.1);
    EXPECT_LT(table.j_boot[1].j_bs_moment, 0.2 * banana.j_boot[1].j_bs_moment);
}

TEST_F(Bootstrap, AFailedSurfaceIsReportedAndHoldsZero) {
    // Both columns are filled first, so that the zeros found later must have been written by the
    // failing run and cannot be left over from the start.
    EXPECT_THAT(sauter(), IsEmpty());
    EXPECT_THAT(moment(), IsEmpty());

    surfaces[1].boot_ne = 0.0;
    std::vector<SurfaceFailure> failures = moment();
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0].surface, 1U);
    EXPECT_EQ(failures[0].status_flag, NeoclassStatus::bad_species_count);
    EXPECT_EQ(table.j_boot[1].j_bs_moment, 0.0);
    EXPECT_EQ(table.j_boot[1].f_bs_moment, 0.0);
    EXPECT_EQ(table.el_resistivity[1].moment, 0.0);
    // A failure of one model clears its own columns and leaves the result of the other in place.
    EXPECT_GT(table.j_boot[1].j_bs, 0.0);

    // The built-in values of z_eff_0 and me_ov_mi.
    settings.z_eff_0 = 0.0;
    failures = sauter();
    ASSERT_EQ(failures.size(), 2U);
    EXPECT_THAT(failures[0].reason, HasSubstr("Zeff (here 0.0)"));
    EXPECT_EQ(current.j_bs, 0.0);
    EXPECT_EQ(resistivity.sauter, 0.0);
    EXPECT_GT(current.j_bs_moment, 0.0);

    settings.me_ov_mi = 0.0;
    failures = moment();
    ASSERT_EQ(failures.size(), 2U);
    EXPECT_THAT(failures[0].reason, HasSubstr("mass"));
    EXPECT_EQ(current.j_bs_moment, 0.0);
}

}  // namespace
}  // namespace nuva::test
