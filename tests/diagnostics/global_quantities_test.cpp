/*
 * Compares plasma-wide integrals with closed forms on circular equilibria, where ψ = ψ0 (1 - r²)
 * makes each one a short formula. The equilibrium is turned into derived fields, then into
 * magnetic output, and getqstar combines all three. Later tests fill the bootstrap table by hand
 * or shift the state to steer the jump contours, and read messages from the captured output.
 */
#include "diagnostics/global_quantities.h"

#include "diagnostics/exact_equilibrium.h"

namespace nuva::test {
namespace {

class Global : public ExactEquilibrium {
  public:
    GlobalQuantities measure(const Equilibrium& eq) {
        const DerivedFields fields = physical_var(eq);
        return getqstar(eq, fields, magnetic_output(eq, fields, console), console);
    }
};

TEST_F(Global, IntegralsOverACircleHaveTheirExactValues) {
    settings.write_all = false;
    settings.pedge = 1.0;
    for (const GridType type : {GridType::uniform, GridType::half_geometric}) {
        settings.grid_type = type;
        const GlobalQuantities g = measure(circles(65, 1.0));
        const double beta_axis = 2.0 * kMu * settings.pcenter / square(kB0);
        // Neither the volume nor the mass carries the 2π of a full turn. Over the unit disc the
        // mean of 1 - r² is 1/2 and that of its square 1/3, hence the 2 in betator and the √3 in
        // betastar. The mean of r is 2/3, so the mean poloidal field in betapol is 2 ψ0/R0 · 2/3 =
        // 4 ψ0/(3 R0).
        const std::vector<std::pair<double, double>> found_and_exact{
            {g.area, kPi},
            {g.volume, kPi * kR0},
            {g.curr, kPi * kR0 * settings.pcenter / kPsi0},
            {g.mass, kPi * kR0 * 0.5 * (settings.dcenter + settings.dedge)},
            {g.qstar, 2.0 * kB0 * kPsi0 / (kR0 * kR0 * kMu * settings.pcenter)},
            {g.epsilon, 1.0 / kR0},
            {g.inv_aspect_ratio, 1.0 / kR0},
            {g.shape_ellipticity, 1.0},
            {g.betator, beta_axis / 2.0},
            {g.betastar, beta_axis / std::sqrt(3.0)},
            {g.betapol, kMu * settings.pcenter / square(4.0 * kPsi0 / (3.0 * kR0))},
        };
        for (const auto& [found, exact] : found_and_exact)
            EXPECT_NEAR(found / exact, 1.0, 0.01) << exact;
        EXPECT_EQ(g.sauter.i_bs, 0.0);
        EXPECT_FALSE(g.jump);
    }
}

TEST_F(Global, BootstrapTotalsIntegrateTheTable) {
    const Equilibrium eq = circles(65, 1.0, 0.01);
    const DerivedFields fields = physical_var(eq);
    MagneticOutput magnetic = magnetic_output(eq, fields, console);
    EXPECT_EQ(getqstar(eq, fields, magnetic, console).moment.i_bs, 0.0);

    // ⟨J B⟩ = r², so that the current is ∫ r² R/F dA = π R0/(2 F).
    for (std::size_t k = 0; k < magnetic.traced.enq(); ++k) {
        // Inverts ψ = 0.01 (1 - r²), so the divisor must equal the 0.01 given to circles: psival =
        // 0.0075 gives r² = 0.25.
        const double r_squared = 1.0 - magnetic.traced.surfaces[k].psival / 0.01;
        magnetic.bootstrap.j_boot[k] = {.j_bs = r_squared, .j_bs_moment = 2.0 * r_squared};
    }
    const GlobalQuantities g = getqstar(eq, fields, magnetic, console);
    // With F = R0 B0 the total above becomes π/(2 B0), which this product scales to 1.
    EXPECT_NEAR(g.sauter.i_bs * 2.0 * kB0 / kPi, 1.0, 0.01);
    EXPECT_NEAR(g.sauter.i_bs_phi / g.sauter.i_bs, 1.0, 1e-4);
    EXPECT_NEAR(g.moment.i_bs / g.sauter.i_bs, 2.0, 1e-12);
}

TEST_F(Global, ContourIntegralsFollowTheirCirclesOnAStretchedGrid) {
    settings.grid_type = GridType::half_geometric;
    settings.broot = RootChoice::transonic;
    settings.jump_option = JumpOption::smoothed;
    Equilibrium eq = circles(65, 1.0);
    // Nothing was smoothed, and a contour beyond the plasma has no average field.
    const auto verdict = [&] {
        return stop_text(
            [&] { require_jump_contours(j_jump(eq, physical_var(eq).bpol, console), eq.state); });
    };
    EXPECT_THAT(verdict(), HasSubstr("make inter_switch at most n"));
    eq.state.delta_bern = 1e-6;
    EXPECT_THAT(verdict(), HasSubstr("raise delta_bern_fact"));
    EXPECT_THAT(stop_text([&] { measure(eq); }), HasSubstr("raise delta_bern_fact"));

    // With psi_degen at half of psic, even a delta_bern of 100 must leave the inner contour at 0.7
    // psic, well inside the plasma.
    eq.state.psi_degen = 0.5 * eq.state.psic;
    eq.state.delta_bern = 100.0;
    const JumpIntegrals jump = measure(eq).jump.value();
    EXPECT_NEAR(jump.inner.psival / eq.state.psic, 0.7, 1e-12);
    for (const ContourIntegral& contour : {jump.inner, jump.outer}) {
        const double r = std::sqrt(1.0 - contour.psival / kPsi0);
        EXPECT_NEAR(contour.length / (kTwoPi * r), 1.0, 2e-3);
        // Bpol is |∇ψ|/R = 2 ψ0 r/R, and the mean of 1/R along a circle of radius r is 1/√(R0² -
        // r²).
        EXPECT_NEAR(contour.bpint / contour.length, 2.0 * kPsi0 * r / std::sqrt(kR0 * kR0 - r * r),
                    5e-4);
    }
    EXPECT_EQ(out.str(), "");
}

TEST_F(Global, AContourThroughAGridPointIsReportedAndItsCellLeftOut) {
    Equilibrium eq = circles(17, 1.0);
    eq.state.delta_bern = 1e300;
    eq.state.psi_degen = eq.fields.psi(12, 11);
    const JumpIntegrals jump = j_jump(eq, Field(17, 17, 1.0), console);
    EXPECT_THAT(out.str(), HasSubstr("error in J_jump 11 11"));
    EXPECT_LT(jump.inner.length, kTwoPi * radius_of(eq.grid.point(12, 11)));
}

}  // namespace
}  // namespace nuva::test
