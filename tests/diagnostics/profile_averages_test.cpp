#include "diagnostics/profile_averages.h"

#include "diagnostics/exact_equilibrium.h"

namespace nuva::test {
namespace {

using ProfileAveraging = ExactEquilibrium;

TEST_F(ProfileAveraging, DerivativesAreTakenAcrossTheSurfaces) {
    const Equilibrium eq = circles(65, 1.0);
    const FluxSurfaces traced = trace_flux_surfaces(eq, physical_var(eq));
    const AveragingTables tables = surf_ave_setup(traced, traced.bscoef_bpol, -1.0);

    // The pressure is a flux function. The density is R, which is not: with the weight R dθ its
    // average is R0 + r²/2R0, and that of ∂R/∂ψ = -cos θ/(2 ψ0 r) is -1/(4 ψ0 R0).
    const Field pres =
        make_field(eq.grid, [&](int i, int j) { return 7 * eq.fields.psi(i, j) + 2; });
    const Field dens = make_field(eq.grid, [&](int i, int) { return eq.grid.x_coord(i); });
    const std::vector<ProfileAverages> averages = get_new_avs(eq.grid, traced, tables, pres, dens);

    ASSERT_EQ(averages.size(), traced.enq());
    for (std::size_t k = 2; k + 2 < traced.enq(); ++k) {
        const double psi = traced.surfaces[k].psival;
        EXPECT_NEAR(averages[k].pres.value, 7.0 * psi + 2.0, 1e-3) << k;
        EXPECT_NEAR(averages[k].pres.slope, 7.0, 1e-10) << k;
        EXPECT_NEAR(averages[k].dens.value, kR0 + (1.0 - psi / kPsi0) / (2.0 * kR0), 1e-3) << k;
        EXPECT_NEAR(averages[k].dens.slope * 4.0 * kPsi0 * kR0, -1.0, 0.1) << k;
    }
}

}  // namespace
}  // namespace nuva::test
