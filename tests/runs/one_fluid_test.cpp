/*
 * Solves whole one-fluid equilibria and compares them with exact solutions, with stored reference
 * values and with one another. A test writes the tables it needs into the run's folder, solves an
 * example with some keys replaced, and then examines the flux and density of the returned
 * `Equilibrium`, or the files left behind. Tables must be in place before the solve, and those
 * that replace an example's own must be written after `prepare`, which brings in the example's
 * files. Relations that hold point by point, such as density against flux, are held to 1e-12,
 * whereas comparisons with exact fluxes get tolerances that follow the grid.
 */
#include "base/constants.h"
#include "closure/bernoulli.h"
#include "driver/readinput.h"
#include "geometry/delta_star.h"
#include "numerics/bspline_2d.h"
#include "support/runs.h"
#include "support/shapes.h"

namespace nuva::test {
namespace {

using OneFluid = Run;

/// The exact flux of the examples `solovev` (Mach number 0) and `rigid_rotation`.
double exact_flux(Point point, double mach) {
    // u vanishes at x = 3, where for z = 0 the flux has its maximum of 0.5. For Mach number 0 and
    // z = 0 the flux falls to 0 at u = ±0.6, which is x = 3·√0.4 ≈ 1.90 and x = 3·√1.6 ≈ 3.79.
    const double u = square(point.x / 3.0) - 1.0;
    // Both terms carry a power of the Mach number, so the rotation drops out for `solovev`.
    const double rotation = (2.0 + 2.0 / square(1.5)) *
                            (square(mach) * cube(u) / 6.0 + square(square(mach * u)) / 48.0);
    return 0.5 * (1.0 - (u * u + rotation + 4.0 * (u + 1.0) * square(point.z / 4.5)) / square(0.6));
}

double error_of(const Equilibrium& e, double mach) {
    // The exact flux is evaluated on the solution's own grid, and the largest difference is given
    // as a fraction of the exact axis flux, 0.5.
    const Field exact =
        make_field(e.grid, [&](int i, int j) { return exact_flux(e.grid.point(i, j), mach); });
    return largest_difference(e.grid, e.fields.psi, exact) / 0.5;
}

/// The flux between the grid points.
auto flux_function_of(const Equilibrium& e) {
    // The fit is made once and moved into the returned function, so it can be evaluated at many
    // points and does not depend on `e` staying alive. Angle and radius are measured from R = 3.0,
    // z = 0.
    return [fit = dbs2in(e.grid.x_coord.nodes(), e.grid.z_coord.nodes(), e.fields.psi, 2, 2)](
               double theta, double r) {
        return fit.dbs2vl(3.0 + r * std::cos(theta), r * std::sin(theta));
    };
}

TEST_F(OneFluid, ReproducesTheExactEquilibria) {
    write_spacing_tables();
    const struct {
        const char* example;
        double mach;
        Keys keys;
        double tolerance;
    } cases[] = {
        {"solovev", 0.0, {}, 3e-3},
        {"solovev", 0.0, {{"n", "129"}}, 1e-3},
        {"solovev", 0.0, {{"grid_type", "-12"}}, 1e-2},
        {"solovev", 0.0, {{"n_min", "65"}}, 3e-3},  // a single level has its ghost points too
        {"rigid_rotation", 0.8, {}, 3e-3},
        {"rigid_rotation", 0.8, {{"n", "129"}}, 1e-3},
        {"rigid_rotation", 0.8, {{"grid_type", "-13"}}, 1e-2},
    };
    for (const auto& c : cases) {
        const Equilibrium e = solve(c.example, c.keys);
        // `c` refers into the array, so the difference of the addresses is the index of the
        // failing row.
        EXPECT_LT(error_of(e, c.mach), c.tolerance) << "case " << &c - cases;
        const int j = e.grid.nz() / 2;
        for (int i = 8; i < e.grid.nx() - 4; ++i) {
            // Rotation pushes the plasma outwards, so the density exceeds its flux function beyond
            // R = 3 and falls below it inside. At Mach number 0.8 and x = 3.6 the factor is 1 +
            // 0.32 · 0.44 = 1.1408, and for `solovev` it is 1 everywhere. The solver gets the
            // density from the flux at the same point, so the ratio is free of the grid's error
            // and is held to 1e-12.
            const double shift =
                1.0 + 0.5 * square(c.mach) * (square(e.grid.x_coord(i) / 3.0) - 1.0);
            EXPECT_NEAR(e.fields.rho(i, j) / e.profiles().dofpsi(e.fields.psi(i, j)), shift, 1e-12);
        }
    }
}

TEST_F(OneFluid, TheTokamakExamplesGiveTheirKnownValues) {
    const Equilibrium at_rest = solve("static");
    EXPECT_NEAR(at_rest.state.psic, 0.964923, 1e-5);
    // A tolerance of 1e-12 on 1.7e-7 is about 6 parts in a million.
    EXPECT_NEAR(largest_value(at_rest.fields.rho), 1.70000e-7, 1e-12);
    const Equilibrium flowing = solve("flowing");
    EXPECT_NEAR(flowing.state.psic, 0.964934, 2e-6);
    EXPECT_NEAR(largest_value(flowing.fields.rho), 1.70956e-7, 1e-12);
    // Neither run may have given a warning.
    EXPECT_EQ(err.str(), "");
}

TEST_F(OneFluid, TablesSampledFromTheLawsGiveTheSameFlux) {
    const Keys coarse{{"n", "33"}};
    const Equilibrium analytic = solve("flowing", coarse);
    const Profiles laws = analytic.profiles();
    // Tabulates one law of the analytic run over the normalised flux from 0 at the edge to 1 on
    // the axis. The law itself takes the flux, hence the factor `psic`. `unit` converts to what
    // the table holds, which differs from the law for "b0.dat" alone.
    const auto sample = [&](const char* file, auto law, double unit) {
        write_table(file, 0.0, 1.0, 101,
                    [&](double x) { return unit * (laws.*law)(x * analytic.state.psic); });
    };
    sample("n.dat", &Profiles::dofpsi, 1.0);
    sample("p_iso.dat", &Profiles::pofpsi, 1.0);
    sample("b0.dat", &Profiles::bzero, 3.0);
    sample("mphi.dat", &Profiles::mach_phi, 1.0);
    sample("mtheta.dat", &Profiles::mach_theta, 1.0);

    // A `mach_phi_max` of 0 would take away the toroidal flow of the law. Agreement with the
    // analytic run therefore shows that the tables are used in its place.
    const Keys tables{{"numerical", "T"},        {"numerical_n", "T"},
                      {"numerical_p_iso", "T"},  {"numerical_f", "T"},
                      {"numerical_mtheta", "T"}, {"numerical_omega", "T"},
                      {"omega_option", "1"},     {"alpha", "7"},
                      {"mach_phi_max", "0"}};
    for (const char* option : {"1", "2"}) {
        const Equilibrium e = solve("flowing", coarse + tables + Keys{{"numerical_opt", option}});
        EXPECT_LT(largest_difference(e.grid, e.fields.psi, analytic.fields.psi), 1e-4) << option;
        // 1.7e-7 is about the largest density of this example, so the limit is again a relative
        // 1e-4.
        EXPECT_LT(largest_difference(e.grid, e.fields.rho, analytic.fields.rho), 1e-4 * 1.7e-7);
        // The pressure table is positive, so the keys of the law only set a floor that it never
        // reaches.
        const Equilibrium unset = solve(
            "flowing", coarse + tables + Keys{{"numerical_opt", option}, {"beta_center", "0"}});
        EXPECT_EQ(largest_difference(e.grid, unset.fields.psi, e.fields.psi), 0.0) << option;
    }
}

/// Without p_iso.dat the total pressure is the sum of the species' pressures, and the checks at
/// reading take that sum.
TEST_F(OneFluid, TheSpeciesPressuresMakeUpTheTotal) {
    // The pressure of `static`, shared equally by the species. Its keys give no pressure.
    const auto total = [](double x) { return 1492.08 + 73111.8 * x * x; };
    // The two tables add up to `total`, which runs from 1492.08 at the edge to 74603.88 on the
    // axis.
    const auto half = [&](double x) { return total(x) / 2.0; };
    write_table("p_e.dat", 0.0, 1.0, 11, half);
    write_table("p_i.dat", 0.0, 1.0, 11, half);
    write_table("p_iso.dat", 0.0, 1.0, 11, total);
    const Keys keys{{"n", "33"},
                    {"numerical", "T"},
                    {"numerical_opt", "1"},
                    {"beta_center", "0"},
                    {"pe_o_pc", "0"}};
    const Equilibrium given = solve("static", keys + Keys{{"numerical_p_iso", "T"}});
    // "p_iso.dat" is still in the folder but is not switched on here, so the total has to come
    // from the two species.
    const Equilibrium summed =
        solve("static", keys + Keys{{"numerical_p_e", "T"}, {"numerical_p_i", "T"}});
    EXPECT_NEAR(summed.state.psic, 0.991989, 1e-6);
    EXPECT_LT(largest_difference(summed.grid, summed.fields.psi, given.fields.psi), 1e-12);

    // A sum that falls below 0 is named by what it is made of.
    write_table("p_e.dat", 0.0, 1.0, 11, [&](double x) { return total(x) - 2000.0; });
    // Only the electron table is switched on. At the edge it holds 1492.08 - 2000 = -507.92, and
    // the ion law adds nothing with its pressure keys at 0, so the sum is negative. `readinput`
    // alone must stop, before a solve begins.
    prepare("static", keys + Keys{{"numerical_p_e", "T"}});
    EXPECT_THAT(stop_text([&] { readinput(console); }),
                HasSubstr(": the sum of p_e.dat and the ion pressure law falls to -"));
}

TEST_F(OneFluid, UnderGravityEnthalpyAndPotentialAddUpToAFluxFunction) {
    const Equilibrium e = solve(
        "static", {{"n", "33"}, {"gravity_type", "1"}, {"g_gravity", "1e5"}, {"m_gravity", "2e6"}});
    const Profiles p = e.profiles();
    // Row 12 lies below the middle row, 16, so the distance to the origin depends on z as well as
    // on R. The outermost columns are left out.
    for (int i = 3; i < 31; ++i) {
        const double psi = e.fields.psi(i, 12);
        // For an adiabatic exponent of 5/3 the enthalpy is γ/(γ-1) · S · ρ^(γ-1), which gives the
        // factor 2.5 and the power 2/3.
        const double enthalpy = 2.5 * p.sofpsi(psi) * std::pow(e.fields.rho(i, 12), 2.0 / 3.0);
        // The product of `g_gravity` and `m_gravity` is 1e5 · 2e6 = 2e11, and the attracting mass
        // sits at the origin.
        const double potential = -2e11 / distance(e.grid.point(i, 12), {});
        EXPECT_NEAR((enthalpy + potential) / p.hofpsi(psi), 1.0, 1e-12);
    }
}

/// Checks for a subsonic core inside a supersonic edge, and returns the share of the points in the
/// step between them. The flux is measured as the profiles measure it.
double transonic_step(const Equilibrium& e) {
    double in_step = 0.0;
    for_each_point(e.grid, [&](int i, int j) {
        const double flux = e.fields.psi(i, j) / e.state.psi_max;
        const double ratio = e.fields.rho(i, j) / e.profiles().dofpsi(e.fields.psi(i, j));
        EXPECT_GT(ratio, 0.0);
        // Between the fluxes 0.05 and 0.2 no range is asked for, because the step may lie there.
        // Negative fluxes need only a positive density.
        if (flux > 0.2) {
            EXPECT_TRUE(ratio > 0.92 && ratio < 1.05) << ratio << " at the flux " << flux;
        } else if (flux > 0.0 && flux < 0.05) {
            EXPECT_TRUE(ratio > 0.15 && ratio < 0.45) << ratio << " at the flux " << flux;
        }
        // These limits lie between the ranges of the edge, up to 0.45, and of the core, from 0.92,
        // so a point counted here belongs to neither.
        if (ratio > 0.5 && ratio < 0.85) in_step += 1.0;
    });
    // The share refers to nx² points, which takes the grid to have as many rows as columns. On 33
    // x 33 points, 109 in the step give about 0.1.
    return in_step / square(e.grid.nx());
}

TEST_F(OneFluid, ATransonicRunHasASubsonicCoreInASupersonicEdge) {
    const Equilibrium e = solve("transonic");
    EXPECT_NEAR(e.state.psic, 0.897527, 1e-4);
    EXPECT_NEAR(e.state.mach_theta_max, 0.4066, 1e-3);
    // The share is not needed here; the call is made for the checks inside it.
    transonic_step(e);
}

TEST_F(OneFluid, SmoothingWidensTheDensityStep) {
    // The smoothed solver leaves the profiles normalised by the larger axis flux of the level
    // before, so the axis holds less than the density dcenter of the profile's top. The example
    // converges, so it draws no warning.
    const Equilibrium e = solve("smoothed");
    EXPECT_EQ(err.str(), "");
    EXPECT_NEAR(e.state.psic, 0.877382, 2e-5);
    EXPECT_NEAR(e.state.psi_max, 0.910144, 1e-5);
    EXPECT_NEAR(e.fields.rho(e.mir, e.miz) / e.profiles().dofpsi(e.state.psic), 1.0, 1e-3);

    // `inter_switch` is the grid size from which the smoothed solver takes over, and must not
    // exceed n. At 33 the finest level of these coarse runs is smoothed.
    const Keys coarse{{"n", "33"}, {"inter_switch", "33"}, {"max_it", "100"}, {"grid_type", "-12"}};
    const double narrow =
        transonic_step(solve("smoothed", coarse + Keys{{"delta_bern_fact", "2000"}}));
    // A smaller `delta_bern_fact` smooths more: a tenth of the value must put at least 1.2 times
    // as many points into the step.
    EXPECT_GT(transonic_step(solve("smoothed", coarse + Keys{{"delta_bern_fact", "200"}})),
              1.2 * narrow);
}

TEST_F(OneFluid, EveryRootChoiceCompletesAndTheLimiterRescuesTooFastAFlow) {
    const Keys coarse{{"n", "33"}, {"max_it", "100"}};
    EXPECT_NO_THROW(run("flowing", coarse + Keys{{"broot", "2"}, {"t_mth", "0.8"}}));
    for (const char* broot : {"4", "5"}) {
        EXPECT_NO_THROW(
            run("transonic", coarse + Keys{{"broot", broot}, {"t_mth", "0.05"}, {"w_mth", "0.1"}}));
    }
    // The poloidal Mach number asked for, 0.9, is too fast for this plasma. The run must lower it
    // to a value between 0.2 and 0.6 instead of stopping.
    const double limited =
        run("flowing", coarse + Keys{{"mach_theta_max", "0.9"}}).state.mach_theta_max;
    EXPECT_TRUE(limited > 0.2 && limited < 0.6) << limited;
}

TEST_F(OneFluid, ANegativeBoundaryFluxLeavesAVacuumAroundThePlasma) {
    // The plasma ends where the flux passes through 0, which with -0.2 on the wall happens inside
    // it.
    write_table("psioftheta.dat", 0.0, kTwoPi, 9, [](double) { return -0.2; });
    for (const char* bc_type : {"7", "8"}) {
        const Equilibrium e = run("static", {{"bc_type", bc_type}, {"n", "65"}});
        const auto psi = flux_function_of(e);
        for (double theta = 0.1; theta < kTwoPi; theta += 0.2) {
            EXPECT_NEAR(psi(theta, e.boundary.radius_theta(theta).r), -0.2, 0.01);
        }
        for_each_point(e.grid, [&](int i, int j) {
            // Looks at the points between the plasma and the wall. No current flows there, so the
            // Δ* operator applied to the flux must give 0.
            if (!e.grid.is_inside(i, j) || e.fields.psi(i, j) >= 0.0) return;
            EXPECT_NEAR(DeltaStar(e.grid, i, j).apply(cross_at(e.fields.psi, i, j)), 0.0, 1e-3);
        });
        // The file holds the plasma's edge as angle and radius, and the interpolated flux must
        // vanish on it.
        for (const auto& row : numeric_rows("r_edge_of_theta.dat"))
            EXPECT_NEAR(psi(row[0], row[1]), 0.0, 1e-4);
    }
}

TEST_F(OneFluid, ABoundaryFluxOfZeroIsTheMirrorCondition) {
    write_table("psioftheta.dat", 0.0, kTwoPi, 9, [](double) { return 0.0; });
    const Equilibrium mirror = solve("static", {{"bc_type", "3"}, {"n", "65"}, {"max_it", "150"}});
    const Equilibrium prescribed =
        solve("static", {{"bc_type", "8"}, {"n", "65"}, {"bc_switch", "17"}});
    // The two runs treat the boundary by different `bc_type` values but describe the same
    // condition, so their fluxes must agree closely.
    EXPECT_LT(largest_difference(mirror.grid, mirror.fields.psi, prescribed.fields.psi), 1e-6);
}

TEST_F(OneFluid, AMisplacedInterfaceFindsItsContour) {
    // Started outside, the interface touches the wall and encloses negative flux. A `psi_e` of 0.1
    // is the height of the usual first guess.
    for (const auto& [psi_e, wall] : {std::pair{0.0, -0.2}, std::pair{0.1, 0.0}}) {
        const auto solve_from = [&, interface = psi_e, wall_flux = wall](auto start) {
            // `prepare` comes first, since it brings in the example's files; the two tables
            // written after it then stand for the wall flux and the starting interface.
            prepare("two_curve",
                    {{"n", "33"}, {"inter_switch", "33"}, {"psi_e", to_text(interface)}});
            write_table("psioftheta.dat", 0.0, kTwoPi, 5, [&](double) { return wall_flux; });
            write_table("r2.dat", 0.0, kTwoPi, 33, start);
            return solve_equilibrium(console);
        };
        // A circle of radius 1.0 serves as the first start. The interface found from it is the
        // shape that the next starts are scaled from.
        const Boundary found = solve_from([](double) { return 1.0; }).boundary;
        for (const double misplacement : {0.9, 1.1}) {
            const Equilibrium e = solve_from([&](double theta) {
                // The cap at 0.99 of the outer radius keeps the enlarged interface inside the
                // wall. If it was found at 1.0 with the wall at 1.05, the start is the smaller of
                // 1.1 and 1.0395.
                return std::min(misplacement * found.radius_theta(theta).r,
                                0.99 * found.outer_radius_theta(theta).r);
            });
            const auto psi = flux_function_of(e);
            for (double theta = 0.1; theta < kTwoPi; theta += 0.3) {
                // Wherever it started, the interface must end on the contour of flux `psi_e`, to
                // within 1 % of the axis flux.
                EXPECT_NEAR(psi(theta, e.boundary.radius_theta(theta).r), psi_e,
                            0.01 * e.state.psic);
            }
        }
    }
}

}  // namespace
}  // namespace nuva::test
