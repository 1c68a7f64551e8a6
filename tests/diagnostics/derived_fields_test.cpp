/*
 * Checks the fields derived from an equilibrium against closed formulas. A test adjusts the
 * fixture's settings, builds an equilibrium whose flux is a formula, and passes it to
 * `physical_var` or, for two fluids, to `physical_var_tf`. The equilibrium takes over the settings
 * when it is built, so they must be changed before that; later changes go directly into `eq.state`
 * or `eq.fields`, and the fields must then be derived again.
 */
#include "diagnostics/derived_fields.h"

#include "diagnostics/exact_equilibrium.h"
#include "diagnostics/global_quantities.h"

namespace nuva::test {
namespace {

using Derived = ExactEquilibrium;

TEST_F(Derived, BothCurrentsAreSolovevsOnUniformAndStretchedGrids) {
    for (const GridType type : {GridType::uniform, GridType::half_geometric}) {
        settings.grid_type = type;
        const Equilibrium eq = solovev(33);
        const DerivedFields f = physical_var(eq);
        const auto error_of = [&](const Field& current) {
            return largest_inside(eq.grid, [&](int i, int j) {
                return current(i, j) / (eq.grid.x_coord(i) * kPressureSlope) - 1.0;
            });
        };
        EXPECT_LT(error_of(f.j_phi), 1e-12);
        // The tolerance is that of a 33 by 33 grid, whereas `j_phi` above must be right to
        // rounding.
        EXPECT_LT(error_of(f.j_phi_new), 2e-3);
    }
}

TEST_F(Derived, APlasmaAtRestHasItsProfilesAndNothingOutside) {
    const Equilibrium eq = solovev(33);
    const DerivedFields f = physical_var(eq);
    const Node axis{eq.mir, eq.miz};
    // The axis at R = 3, z = 0 falls on the middle node, so the flux there is ψ0 itself and the
    // pressure reaches `pcenter`.
    EXPECT_NEAR(f.p(axis), settings.pcenter, 1e-6);
    EXPECT_NEAR(f.b_phi(axis), kB0, 1e-12);
    EXPECT_NEAR(f.beta(axis), 2.0 * kMu * settings.pcenter / square(kB0), 1e-6);
    // The temperature is in eV: p = n T ev, with n = ρ/m.
    EXPECT_NEAR(f.temp(axis) * settings.ev * settings.dcenter / settings.mass, f.p(axis), 1e-6);
    // A positive flux belongs to a positive current, whose field points down on the outboard side.
    EXPECT_LT(f.bz(eq.mir + 5, eq.miz), 0.0);
    EXPECT_GT(f.bx(eq.mir, eq.miz + 5), 0.0);
    for (const Field* field : {&f.vx, &f.vy, &f.vz, &f.mtor, &f.mpol, &f.malfven2}) {
        EXPECT_EQ(largest_inside(eq.grid, *field), 0.0);
    }
    EXPECT_EQ(f.b_phi(1, 1), 0.0);
    EXPECT_TRUE(f.p_e.empty());
}

TEST_F(Derived, ThePoloidalCurrentFollowsTheFieldLines) {
    settings.fcenter = 1.2 * settings.fvacuum;
    const Equilibrium eq = solovev(65);
    const DerivedFields f = physical_var(eq);
    // μ Jpol = F' Bpol, also next to the boundary, beyond which Bφ is stored as 0.
    const double ratio = 0.2 * settings.fvacuum / kPsi0 / kMu;
    const double error = largest_inside(eq.grid, [&](int i, int j) {
        return std::hypot(f.j_x(i, j) - ratio * f.bx(i, j), f.j_z(i, j) - ratio * f.bz(i, j));
    });
    EXPECT_LT(error, 0.06 * ratio * largest_value(f.bpol));
}

TEST_F(Derived, VacuumCarriesNeitherCurrentNorFlow) {
    settings.mach_phi_max = 0.3;
    settings.bc_type = BcType::flux_with_vacuum;
    Equilibrium eq = circles(33, 1.0);
    const Node near_edge{30, 17};  // 0.89 m from the centre; the vacuum of type 7 begins at 0.88 m
    const Node half_way{24, 17};
    DerivedFields f = physical_var(eq);
    EXPECT_EQ(f.j_phi(near_edge), 0.0);
    EXPECT_EQ(f.vy(near_edge), 0.0);
    // F keeps its vacuum value R0 B0 here, so Bφ falls like 1/R.
    EXPECT_NEAR(f.b_phi(near_edge), kR0 * kB0 / eq.grid.point(near_edge).x, 1e-12);
    EXPECT_GT(f.vy(half_way), 0.0);

    // `half_way` is 0.48 m from the centre, where the flux is 1 - 0.23 = 0.77 of its axis value.
    // That is below a fraction of 0.9, so the node now belongs to the vacuum while the axis does
    // not.
    eq.state.fraction = 0.9;
    f = physical_var(eq);
    EXPECT_EQ(f.j_phi_new(half_way), 0.0);
    EXPECT_GT(f.j_phi_new(eq.mir, eq.miz), 0.0);
}

TEST_F(Derived, TwoFluidsShareThePressureAndTheIonsCarryTheRotation) {
    settings.eq_type = 10;
    settings.gamma_e = settings.gamma_i = 5.0 / 3.0;
    settings.alpha_e = settings.alpha_i = 1.0;
    settings.d_tf_center = settings.dcenter / settings.mass;
    settings.d_tf_edge = settings.dedge / settings.mass;
    settings.p_e_center = 6e4;
    settings.p_i_center = 3e4;
    // The electrons have twice the ion pressure at the edge as in the centre. With equal exponents
    // the ratio holds throughout, which is why the betas below split into exactly 2/3 and 1/3.
    settings.p_e_edge = 2e3;
    settings.p_i_edge = 1e3;
    Equilibrium eq = solovev(33);
    const double omega = 1e4;
    eq.fields.big_psi = eq.fields.psi;
    eq.fields.n_den =
        make_field(eq.grid, [&](int i, int j) { return eq.fields.rho(i, j) / settings.mass; });
    // Chosen so that the ion speed ev ψ_diff/(m R) is ω R, a rigid rotation.
    eq.fields.psi_diff = make_field(eq.grid, [&](int i, int) {
        return settings.mass / settings.ev * omega * square(eq.grid.x_coord(i));
    });

    const DerivedFields f = physical_var_tf(eq);
    const Node axis{eq.mir, eq.miz};
    EXPECT_NEAR(f.p_e(axis), 6e4, 1e-6);
    EXPECT_NEAR(f.temp_i(axis), 3e4 / (settings.d_tf_center * settings.ev), 1e-6);
    EXPECT_NEAR(f.beta_e(axis) + f.beta_i(axis), f.beta(axis), 1e-15);
    EXPECT_NEAR(f.vy(axis), omega * kR0, 1e-6);
    // The pressures set above have the slope (9e4 - 3e3)/0.5 = 1.74e5, not the 1.58e5 of
    // `kPressureSlope`, so this agreement shows that the current comes from the flux.
    EXPECT_NEAR(f.j_phi(axis) / (kR0 * kPressureSlope), 1.0, 1e-3);
    EXPECT_TRUE(f.j_phi_new.empty());

    const GlobalQuantities g = getqstar_2f(eq, f, console);
    EXPECT_NEAR(g.betator_e / g.betator, 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(g.betator_i / g.betator, 1.0 / 3.0, 1e-12);
    // `kinetic` is compared without a factor 1/2: the root of its ratio to the mass is the mean
    // speed itself. The 2 % allow for the spread of R over the plasma.
    EXPECT_NEAR(std::sqrt(g.kinetic / g.mass) / (omega * kR0), 1.0, 0.02);
}

}  // namespace
}  // namespace nuva::test
