// The diagnostics of whole runs.
#include <array>
#include <cmath>
#include <map>

#include "base/constants.h"
#include "diagnostics/global_quantities.h"
#include "geometry/derivatives.h"
#include "support/runs.h"

namespace nuva::test {
namespace {

using Diagnostics = Run;

/// The first number after `label` in "qstar.out".
double reported(const std::string& label) {
    // The label is searched as given, so a caller includes its "=" or ":". `stod` skips blanks and
    // stops after one number, so a line that ends in "(in, out):" yields the first of its two
    // values.
    const std::string text = read_file("qstar.out");
    return std::stod(text.substr(text.find(label) + label.size()));
}

/// The root mean square of ρ(v·∇)v - J×B + ∇p over that of ρ(v·∇)v, where ψ > 0.2 `psic`.
double momentum_error(const Equilibrium& eq, const DerivedFields& f) {
    // Both sums run over the same points and all three components, so the number of points cancels
    // in the quotient. The plasma must flow: at rest the inertia is 0 and the quotient has no
    // value.
    double imbalance = 0.0;
    double inertia = 0.0;
    for_each_point(eq.grid, [&](int i, int j) {
        if (!eq.grid.is_inside(i, j) || eq.fields.psi(i, j) <= 0.2 * eq.state.psic) return;
        const Node at{i, j};
        // This is (v·∇) of one component. Nothing varies in the toroidal direction, so the
        // derivatives in x and z suffice.
        const auto along_flow = [&](const Field& field) {
            const Gradient g = psi_derivative(eq.grid, i, j, field);
            return f.vx(at) * g.dpsidx + f.vz(at) * g.dpsidz;
        };
        const double r = eq.grid.x_coord(i);
        const Gradient grad_p = psi_derivative(eq.grid, i, j, f.p);
        // The components are radial, toroidal and vertical. The terms divided by r come from the
        // turning of the unit vectors in cylindrical coordinates: -vy²/r is the centripetal part,
        // and +vx·vy/r its toroidal counterpart.
        const std::array acceleration{along_flow(f.vx) - square(f.vy(at)) / r,
                                      along_flow(f.vy) + f.vx(at) * f.vy(at) / r, along_flow(f.vz)};
        // J×B - ∇p in the same order of components as `acceleration`. The toroidal entry has no
        // pressure term, since the pressure does not vary in that direction.
        const std::array force{
            f.j_phi_new(at) * f.bz(at) - f.j_z(at) * f.b_phi(at) - grad_p.dpsidx,
            f.j_z(at) * f.bx(at) - f.j_x(at) * f.bz(at),
            f.j_x(at) * f.b_phi(at) - f.j_phi_new(at) * f.bx(at) - grad_p.dpsidz};
        for (std::size_t k = 0; k < 3; ++k) {
            imbalance += square(eq.fields.rho(at) * acceleration[k] - force[k]);
            inertia += square(eq.fields.rho(at) * acceleration[k]);
        }
    });
    return std::sqrt(imbalance / inertia);
}

/// The largest difference of the two toroidal currents where ψ > 0.2 `psic`, over their peak.
double current_mismatch(const Equilibrium& eq, const DerivedFields& f) {
    // Points outside the core give 0 and so cannot set the maximum. The peak in the denominator is
    // taken over the whole grid.
    return largest_value(make_field(eq.grid,
                                    [&](int i, int j) {
                                        const bool core = eq.fields.psi(i, j) > 0.2 * eq.state.psic;
                                        return core ? std::abs(f.j_phi(i, j) - f.j_phi_new(i, j))
                                                    : 0.0;
                                    })) /
           largest_value(f.j_phi);
}

TEST_F(Diagnostics, SolovevHasItsExactCurrentAndSafetyFactor) {
    const Equilibrium eq = solve("solovev", {{"n", "129"}});
    const DerivedFields fields = physical_var(eq);
    const MagneticOutput magnetic = magnetic_output(eq, fields, console);
    // Dividing by the exact value makes the tolerance relative: 2e-3 of 1.8764e6 allows an error
    // of about 3.8e3.
    EXPECT_NEAR(getqstar(eq, fields, magnetic, console).curr / 1.8764e6, 1.0, 2e-3);
    EXPECT_NEAR(magnetic.q.q_c / 3.0375, 1.0, 3e-3);
    EXPECT_NEAR(magnetic.q.q_coef(0.5 * eq.psi_axis()) / 3.6607, 1.0, 3e-3);
    EXPECT_NEAR(magnetic.q.qe / 4.6285, 1.0, 2e-2);
}

TEST_F(Diagnostics, RigidRotationHasItsExactCurrent) {
    // The current is taken from "qstar.out" here, so this also covers what the run writes, not
    // just what `getqstar` returns.
    run("rigid_rotation", {{"n", "129"}});
    EXPECT_NEAR(reported("plasma current =") / 1.8552e6, 1.0, 2e-3);
}

TEST_F(Diagnostics, AFlowingPlasmaObeysTheMomentumEquation) {
    for (const char* grid_type : {"-10", "-12"}) {
        SCOPED_TRACE(grid_type);
        // From 33 to 65 points the spacing halves, from 32 intervals to 64. A second-order error
        // then falls to about a quarter, and the factor 0.3 below leaves some room above 0.25.
        const Equilibrium coarse = solve("flowing", {{"n", "33"}, {"grid_type", grid_type}});
        const Equilibrium fine = solve("flowing", {{"n", "65"}, {"grid_type", grid_type}});
        const DerivedFields fields = physical_var(fine);
        // Tight enough to see the gradient of the Alfvén Mach number in `j_phi`.
        EXPECT_LT(current_mismatch(fine, fields), 2e-4);
        const double error = momentum_error(fine, fields);
        // The ratio of the two grids alone would also hold for two large errors, so the fine one
        // has its own limit.
        EXPECT_LT(error, 0.5);
        EXPECT_LT(error, 0.3 * momentum_error(coarse, physical_var(coarse)));  // second order
    }
}

TEST_F(Diagnostics, WriteAllGivesEveryFileAndOnlyFiniteNumbers) {
    for (const char* example : {"static", "flowing"}) {
        // The label 'three' becomes part of a file name, "vpsi_three.plt", which is looked for and
        // read below. The inner quotes belong to the value, as the input file expects for text.
        run(example,
            {{"n", "33"}, {"write_all", "T"}, {"q_vnorm", "3.0"}, {"vnorm_label", "'three'"}});
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            const std::string name = entry.path().filename().string();
            // Binary files are passed over, because their bytes are not text to be searched for
            // words.
            if (name.ends_with("bin.out")) continue;
            const std::string text = read_file(name);
            // A row of asterisks is what Fortran-style output puts in place of a number too wide
            // for its field.
            for (const char* word : {"NaN", "Infinity", "*****"}) {
                EXPECT_EQ(text.find(word), std::string::npos) << example << ": " << name;
            }
        }
    }

    std::istringstream plots(
        "psi psi_clean rho residual vphi br bphi bz bpol b_field pres temp vz vr vp malfven2 mpol "
        "mtor beta j_phi j_phi_new j_par j_x j_z cs csp ptot trapped psi_step rho_step "
        "residual_step");
    for (std::string name; plots >> name;) {
        // A .plt file has one row for each grid point, 33 × 33 = 1089, while a .txt file has one
        // row for each of the 33 grid lines.
        EXPECT_EQ(numeric_rows(name + ".plt").size(), 33U * 33U) << name;
        EXPECT_EQ(numeric_rows(name + ".txt").size(), 33U) << name;
    }
    std::istringstream others(
        "d.plt F.plt d.dat p.dat b.dat residual.dat residual_FGS.dat geom.dat NUVA_n.dat "
        "NUVA_xgrid.dat NUVA_zgrid.dat r_of_theta.dat rprim_of_theta.dat psimax.dat psibin.out "
        "rhobin.out b_phibin.out eqdsk_NUVA.out eqdsk_NUVA_for_input.out qstar.out magnetic_R.plt "
        "magnetic_psi.plt poloidal_viscosity.plt vpsi_three.plt");
    for (std::string name; others >> name;) EXPECT_TRUE(std::filesystem::exists(name)) << name;

    // The flow of a single fluid stays on its flux surface.
    for (const std::vector<double>& row : numeric_rows("vpsi_three.plt")) {
        // `at` throws if a row has fewer than nine columns, so a changed layout cannot pass
        // unnoticed.
        ASSERT_LT(std::abs(row.at(8)), 0.02);
    }
}

TEST_F(Diagnostics, TheZeroContourIsNotSoughtBeyondTheWall) {
    // With ghost points from the coarsest grid on, the corners of the box keep the flux 0.
    const auto run_with_wall_flux = [&](double flux) {
        // A constant table over the full circle prescribes the same flux all along the wall. It
        // has to be in the folder before the run reads its input.
        write_table("psioftheta.dat", 0.0, kTwoPi, 9, [=](double) { return flux; });
        return run("static", {{"n", "33"}, {"bc_type", "8"}, {"bc_switch", "17"}});
    };
    // With -0.1 on the wall the flux passes through 0 inside it, and with 0.0 the zero contour is
    // the wall itself. In both cases each ray from the centre can meet the contour.
    for (const double flux : {-0.1, 0.0}) {
        const Equilibrium eq = run_with_wall_flux(flux);
        const FieldSpline psi(eq.grid, eq.fields.psi);
        for (const std::vector<double>& row : numeric_rows("r_edge_of_theta.dat")) {
            const double theta = row[0];
            const double r = row[1];
            // The contour may lie at most one grid spacing beyond the wall, and the flux
            // interpolated there must vanish to 0.01. The angle and radius of a row are measured
            // from R = 3.0, z = 0.
            ASSERT_LT(r, eq.boundary.radius_theta(theta).r + eq.grid.dx) << flux;
            ASSERT_NEAR(psi({3.0 + r * std::cos(theta), r * std::sin(theta)}), 0.0, 0.01) << flux;
        }
    }
    // `err` gathers the messages of the runs so far, so this must be checked before the next run.
    // A wall flux of 0.1 keeps the flux positive up to the wall, and the search then reports the
    // rays on which it finds no zero.
    EXPECT_THAT(err.str(), Not(HasSubstr("rays")));
    run_with_wall_flux(0.1);
    EXPECT_THAT(err.str(), HasSubstr("of the 201 rays"));
}

TEST_F(Diagnostics, ASmoothedRunReportsTheFieldOnBothSidesOfTheStep) {
    run("smoothed", {{"n", "33"}, {"inter_switch", "33"}});
    // `reported` sees the inner value of each pair. The search for "NaN" below also covers the
    // outer one.
    EXPECT_GT(reported("length line integral (in, out):"), 5.0);
    EXPECT_GT(reported("Bpol average line integral (in, out):"), 0.1);
    EXPECT_THAT(read_file("qstar.out"), Not(HasSubstr("NaN")));
}

TEST_F(Diagnostics, UnusualRunsReachTheirLastFile) {
    // `b_elps` is half of `z_size`, the largest value that tri_type -1 accepts.
    const Keys rectangle{{"tri_type", "-1"}, {"b_elps", "1.0"},  {"x_size", "2.0"},
                         {"z_size", "2.0"},  {"grid_type", "0"}, {"bc_type", "1"}};
    const std::map<std::string, Keys> cases{
        {"rectangle", rectangle + Keys{{"rcenter", "3.0"}}},
        {"off centre", rectangle + Keys{{"rcenter", "5.0"}, {"zcenter", "-3.0"}}},
        {"no solver", {{"jump_option", "1"}}},
        {"one iteration", {{"min_it", "0"}, {"max_it", "1"}}},
        {"five points", {{"n", "5"}, {"n_min", "5"}}},
        {"nine points", {{"n", "9"}, {"n_min", "5"}}},
        {"no toroidal field", {{"f_opt", "0"}}},
    };
    for (const auto& [name, own_keys] : cases) {
        // Keys on the right replace equal ones on the left, which lets "five points" override the
        // common n = 33.
        const Keys keys = Keys{{"n", "33"}, {"write_all", "T"}} + own_keys;
        // The file of the previous case is removed first, so that finding it afterwards proves
        // that this run got as far as writing it.
        std::filesystem::remove("eqdsk_NUVA_for_input.out");
        // `stop_text` gives "no stop" when the call returns without a `Stop`, and otherwise the
        // message, which then appears in the failure.
        EXPECT_EQ(stop_text([&] { run("static", keys); }), "no stop") << name;
        EXPECT_TRUE(std::filesystem::exists("eqdsk_NUVA_for_input.out")) << name;
    }
}

}  // namespace
}  // namespace nuva::test
