/*
 * Checks which settings are refused before a run, with what message, and which odd values pass
 * because the run makes no use of them. The first two tests send input text through verdict, which
 * parses it and calls both validators. The last two parse a text as well, but then put splines
 * into the Settings by hand and call validate alone. No table file is opened on either path, so a
 * numerical switch in the text sets a flag and leaves its table empty. Acceptance shows as the
 * text "no stop".
 */
#include "settings/validate.h"

#include "settings/input_text.h"
#include "settings/read_settings.h"
#include "support/sandbox.h"

namespace nuva::test {
namespace {

// Returns the message of the first stop among the three calls, or "no stop" if all of them return.
// validate_solve runs before validate, so its message wins where both would refuse the same
// settings. A text that parse_settings refuses also ends up here as a message, which makes a
// mistyped key in a case show as a failed comparison.
std::string verdict(const Items& items) {
    return stop_text([&] {
        const Settings settings = parse_settings(input_text(items));
        validate_solve(settings);
        validate(settings);
    });
}

// The items beside the bad value select a model that uses it. A mass of 0 is refused with
// eq_type=10 and an ev of 0 with write_all=T, while the next test accepts both zeros without those
// items. When a rule gets a new condition, a case is needed on both sides of it.
TEST(Validate, NamesTheKeyWithWhichNoRunCanWork) {
    // The overflow cases differ in the step that fails, and the message lists just the keys that
    // take part. With de_o_dc=1e-300 the edge density is 8e-300: pedge 1 divided by it is still
    // finite, but its square underflows to 0, so gamma is named. With pe_o_pc=1e10 as well, pedge
    // is 4e10, and 4e10 / 8e-300 = 5e309 is already above the largest double, about 1.8e308, so
    // gamma is not named. With b_phi_zero=1e200 the square of the field overflows before any
    // density is involved.
    const std::pair<Items, const char*> cases[] = {
        {{{"magnetic", "mu_mag=0"}}, "mu_mag is 0.0 and must be positive"},
        {{{"constants", "rmajor=-3"}}, "rmajor is"},
        {{{"constants", "z_size=0"}}, "z_size is"},
        {{{"constants", "eq_type=10 mass=0"}}, "mass is"},
        {{{"constants", "ev=0"}, {"output", "write_all=T"}}, "ev is"},
        {{{"p_d_profile", "dcenter=0"}}, "dcenter is"},
        {{{"p_d_profile", "gamma=1"}}, "gamma is"},
        {{{"constants", "eq_type=10"}, {"p_d_profile", "gamma_i=1"}}, "gamma_i is"},
        {{{"magnetic", "b_phi_zero=1e200"}}, "beta_center and pe_o_pc overflows"},
        {{{"p_d_profile", "de_o_dc=0"}}, "de_o_dc must be above 0"},
        {{{"p_d_profile", "de_o_dc=-0.5 gamma_e=2 gamma_i=2"}, {"constants", "eq_type=10"}},
         "de_o_dc must be above 0"},
        {{{"p_d_profile", "de_o_dc=1e-300"}},
         "divide the pressure on the boundary by the density there to the power gamma, and "
         "overflow: change beta_center, pe_o_pc, b_phi_zero, mu_mag, de_o_dc, dcenter or gamma"},
        {{{"p_d_profile", "de_o_dc=1e-300 pe_o_pc=1e10"}},
         "by the density there, and overflow: change beta_center, pe_o_pc, b_phi_zero, mu_mag, "
         "de_o_dc or dcenter"},
        {{{"p_d_profile", "dcenter=1e-7 gamma=1e300"}}, "de_o_dc, dcenter or gamma"},
        {{{"constants", "eq_type=10"},
          {"p_d_profile",
           "beta_center=0 beta_e_center=1 pe_o_pc_e=1 gamma_e=2 gamma_i=2 de_o_dc=1e-300"}},
         "the electron pressure on the boundary by the density there to the power gamma_e, and "
         "overflow: change beta_e_center, pe_o_pc_e, b_phi_zero, mu_mag, de_o_dc, dcenter, mass "
         "or gamma_e"},
        {{{"solver", "max_it=0"}}, "max_it is 0 and must be at least 1"},
        {{{"constants", "broot=5"}, {"magnetic", "b_phi_zero=0"}}, "b_phi_zero is 0.0 and must"},
        {{{"magnetic", "f_opt=5 kappa=-0.5"}}, "kappa is -0.5 and must be 0 or more"},
        // A law with a negative exponent is infinite just inside the plasma edge.
        {{{"magnetic", "f_opt=1 kappa=-0.5"}},
         "kappa is -0.5 and must be 0 or more when f_opt is 1: the field law raises the "
         "normalised flux to this power, and that flux is 0 at the plasma edge"},
        {{{"p_d_profile", "alpha=-1"}}, "alpha is -1.0 and must be 0 or more: the pressure law"},
        // The one-fluid start of two fluids, and a one-fluid restart, take the total pressure.
        {{{"constants", "eq_type=10 broot=1"}, {"p_d_profile", "gamma_e=2 gamma_i=2 alpha=-1"}},
         "alpha is -1.0"},
        {{{"p_d_profile", "alpha=-1"}, {"solver", "restart=T"}}, "alpha is -1.0"},
        {{{"p_d_profile", "alpha_rho=-0.5"}}, "alpha_rho is -0.5 and must be 0 or more"},
        {{{"constants", "eq_type=10"},
          {"p_d_profile", "gamma_e=2 gamma_i=2 beta_e_center=0.5 pe_o_pc_e=0.25 alpha_e=-2"}},
         "alpha_e is -2.0 and must be 0 or more: the electron pressure law"},
        {{{"constants", "eq_type=10"},
          {"p_d_profile", "gamma_e=2 gamma_i=2 beta_i_center=0.5 pe_o_pc_i=0 alpha_i=-2"}},
         "alpha_i is -2.0 and must be 0 or more: the ion pressure law"},
        {{{"flow", "mach_phi_max=0.4 alpha_mphi=-1"}},
         "alpha_mphi is -1.0 and must be 0 or more: the toroidal Mach number law"},
        {{{"magnetic", "b_phi_zero=0"}}, "beta_center, pe_o_pc and b_phi_zero must be positive"},
        {{{"p_d_profile", "pe_o_pc=-0.5"}}, "beta_center, pe_o_pc and b_phi_zero must be"},
        {{{"p_d_profile", "gamma=-1"}}, "gamma is -1.0 and must be positive"},
        {{{"constants", "eq_type=10"}, {"p_d_profile", "gamma_e=-1 gamma_i=2"}},
         "gamma_e is -1.0 and must be positive"},
        {{{"constants", "eq_type=10"}, {"p_d_profile", "gamma_e=2 gamma_i=-1.6"}},
         "gamma_i is -1.6 and must be positive"},
        {{{"constants", "eq_type=10"}, {"p_d_profile", "gamma_e=0 gamma_i=2"}}, "gamma_e is 0.0"},
        {{{"solver", "jump_option=0 fix_orp=-1"}}, "fix_orp is -1.0 and must not be negative"},
        {{{"solver", "jump_option=0 fix_orp=2"}},
         "fix_orp is 2.0 and must be below 2: the point relaxation shrinks the error by no factor "
         "below fix_orp - 1, so the solve cannot converge"},
        {{{"constants", "eq_type=10 broot=1"},
          {"p_d_profile", "gamma_e=2 gamma_i=2"},
          {"solver", "jump_option=0 accelerate=T fix_orp=1 fix_orp_0=2.1"}},
         "fix_orp_0 is 2.1 and must be below 2"},
        {{{"constants", "eq_type=10 broot=1"},
          {"p_d_profile", "gamma_e=2 gamma_i=2"},
          {"magnetic", "inter_switch=33"},
          {"solver", "n=33 jump_option=0 accelerate=T fix_orp=2.1"}},
         "fix_orp is 2.1 and must be below 2"},
        {{{"constants", "eq_type=10 broot=1"},
          {"p_d_profile", "gamma_e=2 gamma_i=2"},
          {"solver", "jump_option=0 accelerate=T fix_orp_0=-1"}},
         "fix_orp_0 is -1.0 and must not be negative"},
        {{{"constants", "eq_type=10 broot=0"},
          {"p_d_profile", "gamma_e=2 gamma_i=2"},
          {"magnetic", "inter_switch=17"},
          {"solver", "n=33 jump_option=-7 accelerate=T accelerate_0=T fix_orp=1 fix_orp_0=-1"}},
         "fix_orp_0 is -1.0"},
        {{{"constants", "broot=0"},
          {"magnetic", "inter_switch=65"},
          {"solver", "n=33 jump_option=-7"}},
         "n is 33 and inter_switch 65, so no grid is smoothed and the jump integrals have no "
         "density step to enclose: with jump_option -7 and broot 0, make inter_switch at most n"},
        {{{"constants", "broot=0"}, {"solver", "jump_option=-5"}},
         "jump_option is -5 and must be -7 when broot is 0"},
        {{{"gravity", "kepler_omega=T g_gravity=-1 m_gravity=2"}}, "with kepler_omega"},
        {{{"triangularity", "b_elps=0"}}, "b_elps is"},
        {{{"triangularity", "tri_type=5 n_tri=21"}}, "n_tri is"},
        {{{"triangularity", "tri_type=18 k_ellipt=1 theta_points_max=2000000000"}},
         "theta_points_max is"},
        {{{"triangularity", "tri_type=18 k_ellipt=1"}},
         "is given.\nNUVA2_inputfile.dat: theta_points_max"},
    };
    // A fragment is enough here, since the start of the message with the file name is the same for
    // many cases; the theta_points_max case spells it out once.
    for (const auto& [items, message] : cases) EXPECT_THAT(verdict(items), HasSubstr(message));
}

// Guards against rules that are too strict. Many cases repeat a value that the test above refuses
// and change a switch beside it: kappa=-0.5 is refused with f_opt=1, but passes with f_opt=2, and
// also with fc_o_fv=1, where the field is constant and the exponent has no effect. In the same way
// mphi_min equal to mach_phi_max makes the Mach number constant.
TEST(Validate, LeavesAloneWhatTheRunDoesNotUse) {
    // Some cases sit just inside a limit. With de_o_dc=1e-150 the edge density is 8e-150 and its
    // square 6.4e-299, so pedge 1 divided by it gives about 1.6e298, which a double still holds.
    // fix_orp=1.99 leaves a factor of 0.99 per step, where 2 would leave 1 and is refused.
    // inter_switch=33 equals n=33 and passes, while 65 is refused for one fluid with broot=0 and
    // jump_option=-7. fix_orp_0 belongs to the one-fluid start of two fluids, so restart=T lets a
    // negative one through.
    const Items cases[] = {
        {{"constants", "mass=0 ev=0 eq_type=2"}, {"p_d_profile", "gamma_e=1"}},
        {{"constants", "grid_type=-10 x_size=0 z_size=0"}},
        {{"constants", "numerical=T"},
         {"numerical", "numerical_n=T"},
         {"p_d_profile", "dcenter=0"}},
        {{"triangularity", "tri_type=8 n_tri=-1 theta_points_max=-1 a_elps=0"}},
        {{"p_d_profile", "de_o_dc=1e-150"}},
        // Exponents of laws that the run does not use, or that make a constant.
        {{"magnetic", "f_opt=2 kappa=-0.5"}},
        {{"magnetic", "f_opt=1 kappa=-0.5 fc_o_fv=1"}},
        {{"p_d_profile", "alpha=-1 p_opt=10 alpha_e=-1 alpha_i=-1 beta_e_center=1 pe_o_pc_e=0"}},
        {{"constants", "numerical=T"},
         {"numerical", "numerical_n=T numerical_p_iso=T numerical_f=T numerical_omega=T"},
         {"p_d_profile", "alpha_rho=-1 alpha=-1"},
         {"magnetic", "f_opt=1 kappa=-1"},
         {"flow", "mach_phi_max=0.4 alpha_mphi=-1"}},
        {{"flow", "mach_phi_max=0.4 mphi_min=0.4 alpha_mphi=-1"}},
        // A two-fluid restart has no one-fluid start.
        {{"constants", "eq_type=10 broot=1"},
         {"p_d_profile", "gamma_e=2 gamma_i=2 alpha=-1"},
         {"solver", "restart=T"}},
        {{"p_d_profile", "alpha=0 alpha_rho=0"}},
        // Where the law is not positive, the pressure is 1e-10 pedge.
        {{"p_d_profile", "beta_center=-0.5 pe_o_pc=-0.25"}},
        {{"solver", "jump_option=0 accelerate=T fix_orp=-1 fix_orp_0=-1"}},
        {{"solver", "jump_option=0 fix_orp=0"}},
        {{"solver", "jump_option=0 fix_orp=1.99"}},
        {{"solver", "jump_option=0 accelerate=T fix_orp=3"}},
        {{"solver", "jump_option=1 fix_orp=-1"}},
        {{"constants", "eq_type=10 broot=1"},
         {"p_d_profile", "gamma_e=2 gamma_i=2"},
         {"solver", "jump_option=0 accelerate=T restart=T fix_orp_0=-1"}},
        {{"constants", "broot=0"},
         {"magnetic", "inter_switch=33"},
         {"solver", "n=33 jump_option=-7"}},
        {{"constants", "broot=1"},
         {"magnetic", "inter_switch=65"},
         {"solver", "n=33 jump_option=-5"}},
        // Two fluids take the jump integrals but report none of them.
        {{"constants", "eq_type=10 broot=0"},
         {"p_d_profile", "gamma_e=2 gamma_i=2"},
         {"magnetic", "inter_switch=65"},
         {"solver", "n=33 jump_option=-7"}},
        {{"gravity", "kepler_omega=F g_gravity=-1 m_gravity=2"}},
    };
    // Compares the whole text, so that a case which does fail prints the message it was stopped
    // with.
    for (const Items& items : cases) EXPECT_EQ(verdict(items), "no stop");
}

/// Where a pressure table is not positive, the pressure is 1e-10 pedge.
TEST(Validate, TakesThePressureThatTheRunWillUse) {
    // The three tables share these fluxes from 0 to 1. A fit passes through its rows but is not
    // bounded by them, so positive rows do not prove a positive pressure, and the validator has to
    // look at the curve between them.
    const std::vector<double> fluxes{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 1};
    const BSpline positive = interp_setup(fluxes, std::vector<double>(8, 1.0), kTableOrder);
    // Through these positive rows the cubic fit dips below 0.
    const BSpline dipping =
        interp_setup(fluxes, std::vector<double>{1, 1, 1, 1, 0.05, 0.05, 0.05, 0.05}, kTableOrder);
    // With de_o_dc=1e-10 the edge density is 8e-10, and 1e300 / 8e-10 = 1.25e309 overflows before
    // any power is taken. That is why the expected message ends at dcenter and does not name
    // gamma.
    const BSpline huge = interp_setup(fluxes, std::vector<double>(8, 1e300), kTableOrder);
    const std::string file = "input_eqdsk=T eqdsk_file='a.geqdsk'";
    // The positive table never needs the substitute of 1e-10 pedge, so a beta_center or pe_o_pc of
    // 0 does no harm. The dipping one does need it: beta_center=0.5 gives pedge 1 and a positive
    // substitute, whereas beta_center=0 makes the substitute 0 as well and is refused. With an
    // eqdsk file named, the message must point to that file and not to p_iso.dat.
    const struct {
        Items items;
        const BSpline& table;
        const char* verdict;
    } cases[] = {
        {{{"p_d_profile", "beta_center=0"}}, positive, "no stop"},
        {{{"p_d_profile", "pe_o_pc=0"}}, positive, "no stop"},
        {{{"p_d_profile", "beta_center=0.5"}}, dipping, "no stop"},
        {{{"p_d_profile", "beta_center=0"}},
         dipping,
         ": p_iso.dat falls to -0.44993362, and then beta_center, pe_o_pc and b_phi_zero must be "
         "positive"},
        {{{"which", file}, {"p_d_profile", "beta_center=0"}},
         dipping,
         ": the pressure of a.geqdsk falls"},
        {{{"p_d_profile", "de_o_dc=1e-10"}}, huge, "change p_iso.dat, de_o_dc or dcenter"},
        {{{"which", file}, {"p_d_profile", "de_o_dc=1e-10"}},
         huge,
         "change the pressure of a.geqdsk, de_o_dc or dcenter"},
    };
    for (const auto& c : cases) {
        Settings settings = parse_settings(input_text(c.items));
        // The switch and the table are set together, as a spline without its switch would leave
        // the pressure law in force.
        settings.numerical_p_iso = true;
        settings.p_iso_data = c.table;
        EXPECT_THAT(stop_text([&] { validate(settings); }), HasSubstr(c.verdict)) << c.verdict;
    }
}

/// The summary of one fluid is in units of b_phi_zero, and the betas of both models fall back on it
/// where the field on the plasma edge is 0.
TEST(Validate, AFieldOfReferenceOf0IsRefusedWhereTheResultsDivideByIt) {
    const std::vector<double> fluxes{0, 0.25, 0.5, 0.75, 1};
    const BSpline pressure = interp_setup(fluxes, std::vector<double>(5, 1e4), kTableOrder);
    const BSpline field = interp_setup(fluxes, std::vector<double>(5, 2.5), kTableOrder);
    const BSpline no_field = interp_setup(fluxes, std::vector<double>(5, 0.0), kTableOrder);
    const std::string two_fluids = "eq_type=10 broot=1";
    // One fluid is refused even with a field table of 2.5, because its summary divides by
    // b_phi_zero whatever the field is. Two fluids are refused only if the field on the edge is 0
    // too: the law gives 0 there when b_phi_zero is 0, and no_field does so by its rows, while
    // field keeps 2.5 and passes.
    const struct {
        std::string constants;
        const BSpline* b0;  ///< none: the field law
        const char* verdict;
    } cases[] = {
        {"", nullptr,
         "b_phi_zero is 0.0 and must differ from 0: the summary of eqdsk_NUVA.out gives the flux "
         "and the current in units of it"},
        {"", &field, "the summary of eqdsk_NUVA.out"},
        {two_fluids, nullptr,
         "b_phi_zero is 0.0 and must differ from 0 where the toroidal field on the plasma edge is "
         "0, as the field law makes it: the betas then divide the pressure by the square of "
         "b_phi_zero"},
        {two_fluids, &no_field, "edge is 0, as b0.dat makes it"},
        {two_fluids, &field, "no stop"},
    };
    for (const auto& c : cases) {
        Settings settings = parse_settings(input_text({{"constants", c.constants},
                                                       {"magnetic", "b_phi_zero=0"},
                                                       {"p_d_profile", "gamma_e=2 gamma_i=2"}}));
        // The pressure does not then vanish with b_phi_zero.
        settings.numerical_p_iso = settings.numerical_p_e = settings.numerical_p_i = true;
        settings.p_iso_data = settings.p_e_data = settings.p_i_data = pressure;
        // Without a table numerical_f stays false, and the field on the edge comes from the law;
        // this is what separates the nullptr cases from no_field, whose message names b0.dat.
        if (c.b0 != nullptr) {
            settings.numerical_f = true;
            settings.f_data = *c.b0;
        }
        EXPECT_THAT(stop_text([&] { validate(settings); }), HasSubstr(c.verdict)) << c.verdict;
    }
}

}  // namespace
}  // namespace nuva::test
