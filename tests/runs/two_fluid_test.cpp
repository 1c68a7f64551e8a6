/*
 * Exercises the two-fluid model end to end by running the "two_fluid" example with small sets of
 * overriding keys and checking the resulting fields, console text and files. Several tests use one
 * run as the reference for another, so they check a relation between models, boundary types or
 * table inputs rather than a stored number. Tests that feed tables write them before the run or
 * the input reader that needs them. The last test stops after reading the input and building the
 * profiles, without solving.
 */
#include "base/constants.h"
#include "driver/readinput.h"
#include "support/runs.h"

namespace nuva::test {
namespace {

using TwoFluid = Run;

const Keys kCoarse{{"n", "33"}};
const Keys kNoPoloidalFlow{{"mach_theta_max", "0"}, {"mach_theta_edge", "0"}};

TEST_F(TwoFluid, TheExampleGivesItsKnownValues) {
    const Equilibrium e = solve("two_fluid");
    EXPECT_NEAR(e.state.psic, 0.961727, 1e-5);
    EXPECT_NEAR(e.state.big_psic, 0.985299, 1e-5);
    EXPECT_NEAR(largest_value(e.fields.rho), 1.66868e-7, 1e-12);
}

TEST_F(TwoFluid, ApproachesOneFluidAsTheChargeGrows) {
    // On the stretched grid this also shows that both models take the same cell widths.
    for (const Keys& keys :
         {kCoarse, Keys{{"n", "17"}, {"grid_type", "-12"}}, kCoarse + kNoPoloidalFlow}) {
        // The reference run differs from the two-fluid runs only in eq_type and ev, so grid and
        // flow keys cannot account for the difference.
        const Equilibrium one = solve("two_fluid", keys + Keys{{"eq_type", "1"}});
        for (const double factor : {1.0, 10.0, 100.0}) {
            const Equilibrium two =
                solve("two_fluid", keys + Keys{{"ev", to_text(1.602176634e-19 * factor)}});
            const double difference = largest_difference(one.grid, one.fields.psi, two.fields.psi);
            // The relative difference must fall as one over the charge: about 1.7e-2 at factor 1
            // and 1.7e-4 at factor 100. Scaling by the factor keeps one target for all three, so a
            // difference that shrinks too fast, or vanishes, fails as well.
            EXPECT_NEAR(factor * difference / one.state.psic, 1.7e-2, 3e-3) << factor;
        }
    }
}

TEST_F(TwoFluid, WithoutPoloidalFlowEveryRootChoiceTakesTheOneRoot) {
    const Keys keys =
        kNoPoloidalFlow + Keys{{"n", "17"}, {"inter_switch", "17"}, {"fix_orp", "1.5"}};
    const Equilibrium heavy = solve("two_fluid", keys);
    for (const char* broot : {"0", "2"}) {
        const Equilibrium e = solve("two_fluid", keys + Keys{{"broot", broot}});
        // Exactly zero, not merely close: with a single root, the choice of broot must not change
        // even the last bit of the density.
        EXPECT_EQ(largest_difference(e.grid, e.fields.rho, heavy.fields.rho), 0.0);
    }
    EXPECT_THAT(out.str(), Not(testing::AnyOf(HasSubstr("[rt"), HasSubstr("roots!"))));
}

TEST_F(TwoFluid, ColdIonsAtRestStayOnTheFluxSurfacesAndTheSolveConverges) {
    const Equilibrium e =
        solve("two_fluid",
              kNoPoloidalFlow + Keys{{"n", "17"}, {"mach_phi_max", "0"}, {"beta_i_center", "0"}});
    // With no flow in either direction and no ion pressure, the two flux functions must coincide
    // exactly; the example with its own flow gives 0.985 against 0.962.
    EXPECT_EQ(e.state.big_psic, e.state.psic);
    EXPECT_EQ(err.str(), "");
}

TEST_F(TwoFluid, EveryBoundaryTypeCompletesAndTheGhostTypesAgree) {
    const auto psic_of = [&](int bc_type, const Keys& more = {}) {
        const Keys keys{{"bc_type", to_text(bc_type)},
                        {"bc_switch", "17"},
                        {"n_min", "9"},
                        {"n", "17"},
                        {"max_it", "80"}};
        return run("two_fluid", keys + more).state.psic;
    };
    const double plain = psic_of(1);
    // Types 11 and 21 are held against type 1, and the longer list below against type 3. The two
    // references are not compared with each other.
    for (const int bc_type : {11, 21}) EXPECT_NEAR(psic_of(bc_type), plain, 0.01) << bc_type;
    const double mirror = psic_of(3);
    for (const int bc_type : {4, 14, 23, 24, -24, 34, 44, 54, 64, 103, 104, 113, 114}) {
        EXPECT_NEAR(psic_of(bc_type), mirror, 0.01) << bc_type;
    }
    EXPECT_THAT(out.str(), Not(HasSubstr("unknown option")));
    EXPECT_THAT(out.str(), HasSubstr("omega_0 is different from omegaofpsi(0)"));
}

TEST_F(TwoFluid, TheBoundaryPsiDiffCanComeFromItsTable) {
    std::string table;
    // Rows k = 0 to 40 include both ends of the full turn, so the table closes on itself. The
    // checks below can only match the third column, since the second is 99 throughout.
    for (int k = 0; k <= 40; ++k)
        table += free_format(kTwoPi * k / 40, 99, 1e-3 * std::cos(kTwoPi * k / 40)) + '\n';
    write_text("vphi_edge.dat", table);
    const Equilibrium e = solve("two_fluid", {{"n", "17"},
                                              {"bc_type", "21"},
                                              {"numerical", "T"},
                                              {"numerical_opt", "1"},
                                              {"numerical_psi_diff", "T"}});
    // On 17 points, index 9 is the middle row. Its two ends lie at angles 0 and pi, which are rows
    // k = 0 and k = 20, where the cosine is 1 and -1.
    EXPECT_NEAR(e.fields.psi_diff(17, 9), 1e-3, 1e-8);
    EXPECT_NEAR(e.fields.psi_diff(1, 9), -1e-3, 1e-8);
}

TEST_F(TwoFluid, ATransonicRunKeepsItsCore) {
    const Keys transonic{{"broot", "0"},
                         {"inter_switch", "33"},
                         {"max_it", "60"},
                         {"mach_phi_max", "0"},
                         {"mach_theta_max", "0.35"},
                         {"mach_theta_edge", "0.25"},
                         {"t_mth", "0.15"},
                         {"beta_center", "0.01"},
                         {"beta_e_center", "0.005"},
                         {"beta_i_center", "0.005"},
                         {"write_all", "T"},
                         {"write_tf_roots", "T"}};
    for (const char* jump_option : {"0", "-7"}) {
        // Cleared on each pass so that the second jump_option cannot pass on the warning left by
        // the first.
        err.str("");
        // The whole road: two fluids report no jump integrals, so they cannot stop the run.
        const Equilibrium e =
            run("two_fluid", kCoarse + transonic + Keys{{"jump_option", jump_option}});
        // After 60 iterations the standard solve still stands near its first residual sum: it
        // falls short, which is no failure.
        EXPECT_THAT(err.str(), HasSubstr("warning: not converged")) << jump_option;
        double lightest = 1.0;
        for_each_point(e.grid, [&](int i, int j) {
            // Density relative to what the profile gives on the same big_psi surface; 1 means the
            // flow has not thinned the plasma there.
            const double ratio = e.fields.rho(i, j) / e.profiles().dofpsi(e.fields.big_psi(i, j));
            lightest = std::min(lightest, ratio);
            // Above 0.3 of the central psi the density must stay within 10 percent of its profile.
            // Nearer the edge it may drop, and the check after the loop demands that it falls
            // below half somewhere.
            if (e.fields.psi(i, j) > 0.3 * e.state.psic) {
                EXPECT_NEAR(ratio, 1.0, 0.1);
            }
        });
        EXPECT_TRUE(lightest > 0.0 && lightest < 0.5) << lightest;
        EXPECT_TRUE(std::filesystem::exists("light_2D.plt"));
    }
}

TEST_F(TwoFluid, SpeciesTablesAlsoServeTheOneFluidStart) {
    const Keys keys{{"n", "17"}};
    const Equilibrium analytic = solve("two_fluid", keys);
    const TwoFluidProfiles laws = analytic.two_fluid_profiles();
    const double scale = analytic.state.psi_max;
    // The tables sample the analytic laws over normalised psi, hence the factor psi_max, so the
    // tabulated run should reproduce the analytic one.
    write_table("n.dat", 0.0, 1.0, 20, [&](double x) { return laws.d_tf_ofpsi(x * scale); });
    write_table("p_e.dat", 0.0, 1.0, 20, [&](double x) { return laws.p_e_ofpsi(x * scale); });
    const Equilibrium e = solve("two_fluid", keys + Keys{{"numerical", "T"},
                                                         {"numerical_opt", "1"},
                                                         {"numerical_n", "T"},
                                                         {"numerical_p_e", "T"},
                                                         {"beta_center", "0"}});
    EXPECT_NEAR(e.state.psic, analytic.state.psic, 1e-6);
    // Only the electron pressure is tabulated, while the ions keep their law. The one-fluid
    // pressure must still be the sum of both, even with beta_center at zero.
    EXPECT_NEAR(e.profiles().pofpsi(0.5), laws.p_e_ofpsi(0.5) + laws.p_i_ofpsi(0.5), 0.1);
}

TEST_F(TwoFluid, OnlyTheReaderOfSeparateTablesSumsTheSpecies) {
    const auto settings_of = [&](const Keys& keys) {
        prepare("two_fluid", keys);
        return readinput(console).settings;
    };
    const Settings laws = settings_of({});
    const Profiles analytic(laws, initial_state(laws));
    write_table("p_e.dat", 0.0, 1.0, 20, [](double x) { return 1e3 * (1.0 + x); });
    write_table("p_i.dat", 0.0, 1.0, 20, [](double x) { return 2e3 * (1.0 + x); });
    for (const char* file : {"p_iso.dat", "b0.dat", "mtheta.dat", "mphi.dat"}) {
        write_table(file, 0.0, 1.0, 20, [](double) { return 1.0; });
    }
    const Keys species{{"numerical", "T"}, {"numerical_p_e", "T"}, {"numerical_p_i", "T"}};

    const Settings separate = settings_of(species + Keys{{"numerical_opt", "1"}});
    ASSERT_TRUE(separate.numerical_p_iso);
    // At x = 0 the species add up to 1e3 + 2e3 = 3e3. The p_iso.dat written above holds 1.0, so
    // this value shows that the sum was used.
    EXPECT_DOUBLE_EQ(separate.p_iso_data.first().y, 3e3);
    EXPECT_EQ(separate.p_iso_data.last().x, 1.0);

    const Settings common = settings_of(species + Keys{{"numerical_opt", "2"}});
    EXPECT_FALSE(common.numerical_p_iso);
    const TwoFluidProfiles p(common, initial_state(common));
    const double psi = 0.4 * p.state().psi_max;
    // With numerical_opt 2 the one-fluid pressure keeps its analytic law exactly, while the
    // species pressures still come from their tables: at x = 0.4 they give 1400 + 2800 = 4200.
    EXPECT_EQ(p.pofpsi(psi), analytic.pofpsi(psi));
    EXPECT_NEAR(p.p_e_ofpsi(psi) + p.p_i_ofpsi(psi), 3e3 * 1.4, 1e-9) << "tables of each species";
}

}  // namespace
}  // namespace nuva::test
