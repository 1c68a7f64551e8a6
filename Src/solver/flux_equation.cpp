/*
 * Gives one grid point's residual of the flux equation and the diagonal that turns it into a step
 * of ψ. The flux functions come from the centre flux. Where there is poloidal flow, the face
 * fluxes and densities also set the weights of the operator, and the poloidal field enters the
 * source. Both fields are only read, so applying the step is left to the caller.
 */
#include "solver/flux_equation.h"

#include "base/constants.h"
#include "closure/limited_slope.h"
#include "geometry/delta_star.h"

namespace nuva {
namespace {

/// Q, where the squared poloidal field is `bpol2`.
double sources(const Settings& settings, const FluxFunctions& f, double r, double rho,
               double bpol2) {
    // Bφ/√μ, and the flow v = Φ B/(√μ ρ) + R Ω eφ.
    const double field =
        (r * f.phi_loc * f.omega_loc + f.i_loc / r) / (1.0 - square(f.phi_loc) / rho);
    // This is v·B/√μ. `field` already carries its 1/√μ, so only `bpol2` is still divided by μ.
    const double v_dot_b =
        field * f.omega_loc * r + (square(field) + bpol2 / settings.mu_mag) * f.phi_loc / rho;
    const double toroidal_momentum = rho * r * f.omega_loc + f.phi_loc * field;
    return f.phip_loc * v_dot_b + r * f.omegap_loc * toroidal_momentum + f.ip_loc * field / r +
           rho * f.hp_loc - f.entropy_term(rho, settings.gamma);
}

}  // namespace

PointEquation FluxEquation::at(const Field& psi, const Field& rho, int i, int j,
                               bool vacuum) const {
    const double r = grid.x_coord(i);
    const Cross flux = cross_at(psi, i, j);
    const FluxFunctions f = profiles.flux_functions(flux.centre);

    Cross weights = kUnitWeights;
    double bpol2 = 0.0;  // only needed with poloidal flow
    if (profiles.has_poloidal_flow()) {
        const Cross density = cross_at(rho, i, j);
        weights =
            combine(on_faces(f.phi_loc, flux, [&](double face) { return profiles.phiofpsi(face); }),
                    face_density == FaceDensity::limited ? limited_faces(grid, i, j, density)
                                                         : face_means(density),
                    [](double phi, double face_rho) { return 1.0 - square(phi) / face_rho; });
        bpol2 = psi_derivative_new(grid, i, j, flux).squared() / square(r);
    }

    const DeltaStar delta_star(grid, i, j);
    // Unit weights keep the flow out of the vacuum residual. The weighted diagonal only scales the
    // step, so the residual still vanishes where L[1] ψ = 0.
    if (vacuum) return {delta_star.apply(flux), delta_star.diagonal(weights)};
    const Settings& settings = profiles.settings();
    return {delta_star.apply(flux, weights) +
                settings.mu_mag * sources(settings, f, r, rho(i, j), bpol2),
            delta_star.diagonal(weights)};
}

}  // namespace nuva
