/*
 * Tests the flux functions of the two-fluid and the plain profiles, given as laws or as tables.
 * The fixture writes the table files, reads the settings and builds profiles with an axis flux of
 * 2, so the normalised flux is half of psi. The tests compare slopes with difference quotients,
 * then check the values at the edge, on the axis and beyond them, the stops for impossible input,
 * and the flux integrals against their integrands.
 */
#include "profiles/two_fluid_profiles.h"
#include "settings/read_settings.h"
#include "support/examples.h"
#include "support/sandbox.h"

namespace nuva::test {
namespace {

using P = TwoFluidProfiles;
using Function = double (P::*)(double) const;

class FluxFunctionsTest : public Sandbox {
  public:
    /// Profiles with an axis flux of 2. They last until the next call.
    P profiles_of(const Keys& keys, double psi_e = 0.0) {
        // Overwrites all table files. A test with tables of its own must write them after this and
        // call read_profiles directly.
        write_tables(keys);
        return read_profiles(keys, psi_e);
    }

    static void write_tables(const Keys& keys) {
        const auto table = [](const char* file, double edge, double axis) {
            // The sine starts exactly at the edge value and has curvature everywhere, so a slope
            // taken at a wrong place shows. At x = 1 it reaches sin(1.2) = 0.93 of the way to the
            // axis value.
            write_table(file, 0.0, 1.0, 30,
                        [=](double x) { return edge + (axis - edge) * std::sin(1.2 * x); });
        };
        table("n.dat", 1e19, 5e19);
        for (const char* file : {"p_iso.dat", "p_e.dat", "p_i.dat"}) table(file, 1e3, 5e4);
        table("b0.dat", 7.5, 7.7);
        table("mtheta.dat", 0.1, 0.02);
        // The same file holds a rotation frequency or a Mach number, depending on the keys, and
        // the two differ in size by about 1e5.
        const bool frequency = keys.contains("numerical_omega") && !keys.contains("omega_option");
        table("mphi.dat", frequency ? 1e4 : 0.1, frequency ? 6e4 : 0.5);
    }

    /// The profiles of the tables that are there.
    P read_profiles(const Keys& keys, double psi_e = 0.0) {
        prepare("two_fluid", Keys{{"alpha", "1.8"},
                                  {"alpha_rho", "1.3"},
                                  {"alpha_i", "2.4"},
                                  {"gamma_e", "1.4"},
                                  {"t_mth", "0.35"}} +
                                 keys);
        settings_ = read_settings(console);
        RunState state = initial_state(settings_);
        // The fluxes have to agree with each other: psi_e and psic_13 add up to psic, and fraction
        // is psi_e / psic. With psi_e = 0.4 they are 1.6 and 0.2.
        state.psic = state.psi_max = 2.0;
        state.psi_e = psi_e;
        state.psic_13 = 2.0 - psi_e;
        state.fraction = psi_e / 2.0;
        return {settings_, state};
    }

  private:
    // A member and not a local, so that it is still there when the profiles built from it are used
    // in a test.
    Settings settings_;
};

const Keys kTables{{"numerical", "T"},       {"numerical_opt", "1"},    {"numerical_n", "T"},
                   {"numerical_p_iso", "T"}, {"numerical_p_e", "T"},    {"numerical_p_i", "T"},
                   {"numerical_f", "T"},     {"numerical_mtheta", "T"}, {"numerical_omega", "T"}};

TEST_F(FluxFunctionsTest, EveryDerivativeAgreesWithADifferenceQuotient) {
    // Each function is paired with its slope in psi, not in the normalised flux, so a missing
    // factor of 1/2 would be found.
    const std::pair<Function, Function> pairs[] = {
        {&P::dofpsi, &P::dddpsi},
        {&P::pofpsi, &P::dpdpsi},
        {&P::bzero, &P::dbzerodpsi},
        {&P::mach_theta, &P::dmach_thetadpsi},
        {&P::mach_thetahat, &P::dmach_thetahatdpsi},
        {&P::mach_phi, &P::dmach_phidpsi},
        {&P::sofpsi, &P::dsdpsi},
        {&P::phiofpsi, &P::dphidpsi},
        {&P::omegaofpsi, &P::domegadpsi},
        {&P::iofpsi, &P::didpsi},
        {&P::hofpsi, &P::dhdpsi},
        {&P::d_tf_ofpsi, &P::dd_tf_dpsi},
        {&P::p_e_ofpsi, &P::dp_e_dpsi},
        {&P::p_i_ofpsi, &P::dp_i_dpsi},
        {&P::s_e_ofpsi, &P::ds_e_dpsi},
        {&P::s_i_ofpsi, &P::ds_i_dpsi},
        {&P::phi_tf_ofpsi, &P::dphi_tf_dpsi},
        {&P::h_e_ofpsi_partial, &P::dh_e_dpsi_partial},
        {&P::h_i_ofpsi_partial, &P::dh_i_dpsi_partial},
    };
    // Each entry selects other branches of the functions; the empty one takes the defaults.
    const Keys laws[] = {
        {},
        {{"eq_type", "1"}},
        {{"p_opt", "10"}, {"p_e_opt", "10"}, {"p_i_opt", "10"}},
        {{"f_opt", "2"}, {"eta_p", "0.5"}},
        {{"f_opt", "5"}, {"mu_rfp", "0.6"}},
        {{"broot", "4"}, {"w_mth", "0.2"}},
        {{"kepler_omega", "T"}, {"g_gravity", "1e5"}, {"m_gravity", "1e5"}},
        {{"tri_type", "13"}},
        kTables,
        kTables + Keys{{"omega_option", "1"}},
    };
    for (const Keys& keys : laws) {
        // The shape with two curves gets an interface at 0.2, so the first flux below lies outside
        // it and the others inside.
        const P profiles = profiles_of(keys, keys.contains("tri_type") ? 0.2 : 0.0);
        for (const auto& [value, slope] : pairs) {
            // The points keep clear of the places where a law changes its form, such as the peak
            // of mach_theta at 0.35 × 2 = 0.7; a quotient across a kink would match neither side.
            for (const double psi : {0.13, 0.5, 0.9, 1.3, 1.9}) {
                const double above = (profiles.*value)(psi + 1e-6);
                const double quotient = (above - (profiles.*value)(psi - 1e-6)) / 2e-6;
                // The limit includes the size of the value, because rounding in a difference of
                // two large values remains even where the slope is small.
                EXPECT_NEAR((profiles.*slope)(psi), quotient,
                            1e-7 * (std::abs(above) + std::abs(quotient)))
                    << "law " << &keys - laws << " at " << psi;
            }
        }
    }
}

TEST_F(FluxFunctionsTest, LawsKeepTheirEdgeAndAxisValues) {
    const P laws = profiles_of({});
    // Outside the range of the plasma the density stays at its end values, the edge value below 0
    // and the axis value above 2.
    EXPECT_DOUBLE_EQ(laws.dofpsi(-0.1), 0.2 * 1.7e-7);
    EXPECT_DOUBLE_EQ(laws.dofpsi(2.1), 1.7e-7);
    EXPECT_DOUBLE_EQ(laws.pofpsi(0.0) / laws.pofpsi(2.1), 0.02);
    EXPECT_DOUBLE_EQ(laws.bzero(2.1), 2.5 * 1.02);
    EXPECT_DOUBLE_EQ(laws.mach_theta(0.0), 0.05);
    // The poloidal Mach number peaks at t_mth times the axis flux, 0.35 × 2 = 0.7, and has dropped
    // to nothing by 1.5.
    EXPECT_DOUBLE_EQ(laws.mach_theta(0.7), 0.2);
    EXPECT_EQ(laws.mach_theta(1.5), 0.0);
    EXPECT_DOUBLE_EQ(laws.mach_phi(2.0), 0.4);
    // Unlike the density, the toroidal Mach number is cut to zero as soon as the flux exceeds that
    // of the axis.
    EXPECT_EQ(laws.mach_phi(2.001), 0.0);
    // With an exponent of 0.5 the slope grows like 1 / sqrt(psi) towards the edge. This call also
    // replaces the settings behind laws, which must not be used after it.
    EXPECT_EQ(profiles_of({{"kappa", "0.5"}}).dbzerodpsi(0.0), 0.0) << "and not infinite";

    const P tables = profiles_of(kTables);
    EXPECT_DOUBLE_EQ(tables.d_tf_ofpsi(1e-7), 1e19);
    EXPECT_EQ(tables.pofpsi(2.6), tables.pofpsi(2.0));
    // Beyond the axis the value is held but the slope is not set to zero; it stays near the one on
    // the axis.
    EXPECT_NEAR(tables.dpdpsi(2.6) / tables.dpdpsi(1.9999), 1.0, 1e-3);
    EXPECT_EQ(tables.dpdpsi(-0.3), -tables.dpdpsi(0.3)) << "a ghost point mirrors the plasma";
}

TEST_F(FluxFunctionsTest, EachTableHasItsOwnRuleAtTheBoundary) {
    // The cubic fits follow these quadratics exactly; xn is half the flux.
    write_tables({});
    const auto quadratic = [](double scale, double curvature) {
        return [=](double x) { return scale * (1.0 + curvature * x * x); };
    };
    write_table("p_e.dat", 0.0, 1.0, 30, quadratic(1.0, 1.0));
    write_table("b0.dat", 0.0, 1.0, 30, quadratic(3.0, 1.0));  // F = rmajor B0
    // The huge curvature makes the switch visible: the fit doubles the value at xn = 1e-6, while
    // the other two tables hardly change there.
    write_table("mphi.dat", 0.0, 1.0, 30, quadratic(1e4, 1e12));
    // Not profiles_of, which would write the standard tables over the three above.
    const P p = read_profiles({{"numerical", "T"},
                               {"numerical_opt", "1"},
                               {"numerical_p_e", "T"},
                               {"numerical_f", "T"},
                               {"numerical_omega", "T"}});
    const struct {
        Function function;
        double psi;
        double expected;
        const char* rule;
    } cases[] = {
        {&P::dp_e_dpsi, 1e-6, 2e-6 / 2.0, "a profile takes its slope at 1e-6"},
        {&P::bzero, 1e-6, 1.0, "the field keeps its first value up to 1e-6"},
        {&P::dbzerodpsi, 1e-6, 1e-6 / 2.0, "but takes its slope at xn itself"},
        {&P::dbzerodpsi, -1e-6, -1e-6 / 2.0, "with the sign of the flux"},
        {&P::dbzerodpsi, 0.0, 0.0, "and has none at 0"},
        {&P::omegaofpsi, 1.9e-6, 1e4, "the rotation keeps its first value below 1e-6"},
        {&P::omegaofpsi, 2e-6, 2e4, "and follows its fit from 1e-6 on"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR((p.*c.function)(c.psi), c.expected, 1e-9 * std::abs(c.expected)) << c.rule;
    }
}

TEST_F(FluxFunctionsTest, NoLawFailsOutsideThePlasma) {
    // Just inside the interface the shifted flux is still below `fraction`.
    const P two_curves = profiles_of({{"tri_type", "13"}}, 0.4);
    // The flux 0.5 is 0.1 above the interface at 0.4, while fraction is 0.4 / 2 = 0.2. The
    // pressure has to stay at its edge value, with no slope.
    EXPECT_EQ(two_curves.pofpsi(0.5), two_curves.pofpsi(0.0));
    EXPECT_EQ(two_curves.dpdpsi(0.5), 0.0);
    EXPECT_EQ(two_curves.dbzerodpsi(0.5), 0.0);

    const P reversed = profiles_of({{"tri_type", "13"}, {"f_opt", "5"}, {"mu_rfp", "0.6"}}, 0.4);
    // One check covers both, since a sum with an infinite or undefined term is not finite.
    EXPECT_TRUE(std::isfinite(reversed.bzero(2.1) + reversed.dbzerodpsi(2.1))) << "beyond the axis";

    // A flux of -1 all round the edge makes negative values of psi occur within the plasma. The
    // file must be there before the settings are read.
    write_text("psioftheta.dat", "0 -1\n2 -1\n4 -1\n6.2832 -1\n");
    const P signed_flux = profiles_of(kTables + Keys{{"omega_option", "1"}, {"bc_type", "8"}});
    // The table is in Mach numbers here, and a flux below its range gives its first value, 0.1.
    EXPECT_DOUBLE_EQ(signed_flux.mach_phi(-0.5), 0.1);
}

TEST_F(FluxFunctionsTest, AMachTableOfZerosGivesNoFlow) {
    prepare(
        "flowing",
        {{"numerical", "T"}, {"numerical_opt", "1"}, {"numerical_mtheta", "T"}, {"broot", "0"}});
    write_table("mtheta.dat", 0.0, 1.0, 5, [](double) { return 0.0; });
    const Settings settings = read_settings(console);
    // An exact comparison with 0 also rules out an undefined result.
    EXPECT_EQ(Profiles(settings, initial_state(settings)).mach_theta(0.05), 0.0);
}

TEST_F(FluxFunctionsTest, ImpossibleLawsSayWhatToChange) {
    // Reading the input and evaluating the law both happen inside the lambda, so a stop from
    // either one is caught.
    EXPECT_THAT(stop_text([&] {
                    profiles_of({{"f_opt", "3"}}).bzero(1.0);
                }),
                HasSubstr("wrong option for B_zero:    3"));
    EXPECT_THAT(stop_text([&] {
                    profiles_of({{"mach_phi_max", "2"}}).hofpsi(2.0);
                }),
                testing::AllOf(HasSubstr("Error H(Psi) = "), HasSubstr("mach_phi_max")));
    // Evaluated at the edge, where this ratio decides the pressure.
    EXPECT_THAT(stop_text([&] {
                    profiles_of({{"pe_o_pc", "0"}}).hofpsi(0.0);
                }),
                HasSubstr("pe_o_pc"));
}

TEST_F(FluxFunctionsTest, TheFluxIntegralsHaveTheirIntegrandsAsDerivatives) {
    const P p = profiles_of({});
    const Settings& s = p.settings();
    // The two enthalpies need this spline prepared once and passed in; their slopes below do not.
    const BSpline w = p.initialize_h();
    // A central difference at 1.1, well between edge and axis. The other limit of an integral is
    // held fixed by each lambda.
    const auto slope = [](auto f) { return (f(1.1 + 1e-5) - f(1.1 - 1e-5)) / 2e-5; };
    EXPECT_NEAR(slope([&](double x) { return p.h_e_ofpsi(x, w); }) / p.dh_e_dpsi(1.1), 1.0, 1e-6);
    EXPECT_NEAR(slope([&](double x) { return p.h_i_ofpsi(x, w); }) / p.dh_i_dpsi(1.1), 1.0, 1e-6);
    // The integral runs from 1.0 to x, so its slope at the upper limit is the rotation itself.
    EXPECT_NEAR(slope([&](double x) { return p.get_h_diff(1.0, x); }) / p.omegaofpsi(1.1), 1.0,
                1e-6);
    // The two species' poloidal flows carry the poloidal current.
    const double current = s.mu_mag * s.ev;
    EXPECT_NEAR(slope([&](double x) { return p.fstarofpsi(1.0, x); }) / p.phi_tf_ofpsi(1.1),
                current, 1e-6 * current);
    // Varying the first argument gives the electron part, with a minus sign because the electrons
    // carry the opposite charge. The second argument, varied above, gives the ion part.
    EXPECT_NEAR(slope([&](double x) { return p.fstarofpsi(x, 1.2); }) / p.phi_e_tf_ofpsi(1.1),
                -current, 1e-6 * current);
}

}  // namespace
}  // namespace nuva::test
