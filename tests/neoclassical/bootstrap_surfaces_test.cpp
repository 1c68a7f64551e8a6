/*
 * Checks the flux-surface data behind the bootstrap current on concentric circles, where flux,
 * radius and field averages have closed forms. Derived fields and magnetic output are made from
 * one equilibrium and reduced to a list of surfaces, whose entries are compared with formulas in
 * the circle radius found from psival. The last test feeds in a zero plasma radius and a missing
 * table to see how the calculation ends.
 */
#include "neoclassical/bootstrap_surfaces.h"

#include "diagnostics/exact_equilibrium.h"
#include "neoclassical/bootstrap.h"

namespace nuva::test {
namespace {

/// Concentric circles, inside which the toroidal flux is 2πF (R0 - √(R0² - r²)).
class CircularSurfaces : public ExactEquilibrium {
  public:
    static constexpr double kRadius = 0.8;

    static double enclosed_flux(double psi) {
        const double r2 = square(kRadius) * (1.0 - psi / kPsi0);
        return kTwoPi * kR0 * kB0 * (kR0 - std::sqrt(kR0 * kR0 - r2));
    }

    CircularSurfaces() {
        // Must equal the radius given to circles, because the toroidal radius at the edge is
        // scaled to a_elps.
        settings.a_elps = kRadius;
        settings.me_ov_mi = 2.7e-4;
    }

    std::vector<BootstrapSurface> surfaces_of(const Equilibrium& eq) {
        const DerivedFields fields = physical_var(eq);
        return bootstrap_surfaces(eq, fields, magnetic_output(eq, fields, console));
    }
};

TEST_F(CircularSurfaces, EncloseTheirToroidalFlux) {
    const Equilibrium eq = circles(129, kRadius);
    const DerivedFields fields = physical_var(eq);
    const FluxSurfaces traced = trace_flux_surfaces(eq, fields);
    const ToroidalFlux toroidal = get_toroidal_flux(eq, fields.b_phi, traced);

    // The table has one more entry at the axis and one at the edge, so traced surface k is entry k
    // + 1.
    ASSERT_EQ(toroidal.boot_tor_flux.size(), traced.enq() + 2);
    EXPECT_EQ(toroidal.boot_tor_rho.front(), 0.0);
    EXPECT_EQ(toroidal.boot_tor_rho.back(), kRadius);
    for (std::size_t k = 0; k < traced.enq(); ++k) {
        const double psi = traced.surfaces[k].psival;
        // The tolerance is a share of the whole flux, since the flux itself goes to zero at the
        // axis.
        EXPECT_NEAR(toroidal.boot_tor_flux[k + 1], enclosed_flux(psi), 3e-3 * enclosed_flux(0.0));
        EXPECT_NEAR(toroidal.bscoef_tor_rho(psi), toroidal.boot_tor_rho[k + 1], 1e-12);
    }
}

TEST_F(CircularSurfaces, HaveTheGeometryOfALargeAspectRatio) {
    // To order ε², ρ = r, f_hat = F dρ/dψ and ⟨|∇ρ|²/B²⟩ = 1/B0².
    const std::vector<BootstrapSurface> surfaces = surfaces_of(circles(129, kRadius));
    for (const BootstrapSurface& s : std::span(surfaces).subspan(4, 20)) {
        const double r = kRadius * std::sqrt(1.0 - s.psival / kPsi0);
        // Follows from r² = a² (1 - ψ/ψ0) with a = kRadius. It is negative because ψ falls
        // outwards.
        const double dr_dpsi = -square(kRadius) / (2.0 * kPsi0 * r);
        EXPECT_NEAR(s.rho_prim / dr_dpsi, 1.0, 0.15) << r;
        EXPECT_NEAR(s.boot_fhat / (kR0 * kB0 * s.rho_prim), 1.0, 1e-3) << r;
        // Here |∇ρ| is rho_prim divided by dr/dψ. Taking the measured rho_prim out again leaves
        // 1/B0², free of the looser error in ρ itself.
        EXPECT_NEAR(s.boot_grho_ov_b2 * square(kB0 * dr_dpsi / s.rho_prim), 1.0, 0.05) << r;
    }
}

TEST_F(CircularSurfaces, GiveTheMomentMethodFluxSurfaceAveragesOfTheFieldStrength) {
    // B = b/R on each circle, and dl/Bpol is proportional to R dθ: ⟨B²⟩ = b²/(R0 √(R0² - r²))
    // and ⟨1/B²⟩ = (R0² + 3r²/2)/b², where the means along the circle would be other values.
    const Equilibrium eq = circles(129, kRadius);
    const std::vector<BootstrapSurface> surfaces = surfaces_of(eq);
    for (const BootstrapSurface& s : std::span(surfaces).subspan(8, 30)) {
        const double r = kRadius * std::sqrt(1.0 - s.psival / kPsi0);
        // b² is (R B)²: the toroidal part R0 B0 and the poloidal part |∇ψ| = 2 ψ0 r/a², both
        // constant on a circle.
        const double b2 = square(kR0 * kB0) + square(2.0 * kPsi0 * r / square(kRadius));
        const NeoclassInput input = neoclass_input(eq.profiles(), s);
        EXPECT_NEAR(input.b2_avg * kR0 * std::sqrt(kR0 * kR0 - r * r) / b2, 1.0, 1e-4) << r;
        EXPECT_NEAR(input.inv_b2_avg * b2 / (kR0 * kR0 + 1.5 * r * r), 1.0, 1e-4) << r;
    }
}

TEST_F(CircularSurfaces, DegenerateInputFailsInAnOrderlyWay) {
    // Only the scale is zero; the circles keep their radius of 0.8. The bootstrap calculation must
    // still return its six entries rather than stop.
    settings.a_elps = 0.0;
    const Equilibrium eq = circles(17, kRadius);
    const std::vector<BootstrapSurface> surfaces = surfaces_of(eq);
    BootstrapTable table(surfaces.size());
    EXPECT_EQ(get_bootstrap_neoclass(eq.profiles(), surfaces, table).size(), 6U);

    settings.write_all = false;
    EXPECT_THAT(stop_text([&] { surfaces_of(circles(17, kRadius)); }), HasSubstr("write_all"));
}

}  // namespace
}  // namespace nuva::test
