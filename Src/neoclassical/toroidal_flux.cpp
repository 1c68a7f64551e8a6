/*
 * Builds the radial coordinate ρ from the toroidal flux within each surface, then uses the slope
 * and curvature of its fit in ψ to form the averages for one surface. ψ is taken to fall from the
 * axis to 0 at the edge.
 */
#include "neoclassical/toroidal_flux.h"

#include <cmath>

#include "base/constants.h"
#include "diagnostics/q_profile.h"

namespace nuva {

ToroidalFlux get_toroidal_flux(const Equilibrium& equilibrium, const Field& b_phi,
                               const FluxSurfaces& traced) {
    std::vector<double> levels{traced.psi_axis};
    for (const FluxSurface& surface : traced.surfaces) levels.push_back(surface.psival);
    levels.push_back(0.0);

    const Grid& grid = equilibrium.grid;
    std::vector<double> flux(levels.size());
    for_each_point(grid, [&](int i, int j) {
        if (!grid.is_inside(i, j)) return;
        const double psi = equilibrium.fields.psi(i, j);
        const double share = b_phi(i, j) * area_element(grid, i, j);
        // A point counts for every surface that encloses it. With levels 1, 0.5 and 0, ψ = 0.7
        // adds to the last two and ψ = 0.2 only to the edge. The axis is skipped and keeps flux 0.
        for (std::size_t m = 1; m < levels.size(); ++m) {
            if (psi > levels[m]) flux[m] += share;
        }
    });

    std::vector<double> rho(levels.size());
    std::vector<Sample> from_edge;
    for (std::size_t m = levels.size(); m-- > 0;) {
        // Equal signs make the ratio positive even for a reversed field: fluxes -1 and -4 give ρ =
        // a/2.
        if (flux[m] * flux.back() > 0.0) {
            rho[m] = equilibrium.settings.a_elps * std::sqrt(flux[m] / flux.back());
        }
        from_edge.push_back({levels[m], rho[m]});
    }
    return {flux, rho, ProfileFit(from_edge, kQOrd)};
}

RadialGeometry averages_neoclass(const SurfaceAverage& average, double psival,
                                 const ToroidalFlux& toroidal, double rmajor) {
    const double rho_prim = toroidal.bscoef_tor_rho.slope(psival);
    const double b_phi = average([](const SurfacePoint& at) { return at.bphi; });
    // |∇ψ| = R Bpol
    const double grad_psi2_b2 =
        average([](const SurfacePoint& at) { return square(at.point.x * at.bpol / at.b_field()); });
    return {
        .rho_prim = rho_prim,
        .rho_sec = toroidal.bscoef_tor_rho.curvature(psival),
        .boot_fhat = rmajor * rho_prim * b_phi,
        .boot_grho_ov_b2 = square(rho_prim) * grad_psi2_b2,
        .b2_avg = average([](const SurfacePoint& at) { return square(at.b_field()); }),
        .inv_b2_avg = average([](const SurfacePoint& at) { return 1.0 / square(at.b_field()); })};
}

}  // namespace nuva
