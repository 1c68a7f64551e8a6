/*
 * Translates each flux surface into the input of the moment method and stores what comes back in
 * the moment columns of the table. neoclass_input turns temperatures from eV into keV and
 * derivatives by ψ into derivatives by ρ, and get_bootstrap_neoclass runs the solver surface by
 * surface. Row k of the table belongs to surface k, so the table must have at least as many rows
 * as there are surfaces.
 */
#include <cmath>

#include "base/constants.h"
#include "neoclassical/bootstrap.h"

namespace nuva {
namespace {

constexpr double kIonAmu = 2.0;
constexpr double kEvPerKev = 1000.0;

/// A derivative of ρ(ψ), kept away from 0.
double guarded(double derivative) {
    constexpr double kLeast = 1e-8;
    // The sign survives the clamp: -1e-12 becomes -1e-8, while 0 becomes +1e-8. neoclass_input
    // divides by the result.
    if (std::abs(derivative) >= kLeast) return derivative;
    return derivative < 0.0 ? -kLeast : kLeast;
}

/// The harmonics of the field B0/(1 + ε cos θ) along a connection length qR.
std::array<double, kHarmonics> circular_ps_factors(double eps, double connection_length) {
    // `eps` must stay below 1. For 0.6, s is 0.8 and t is 1/3, so the first factor is (1/9) · 1.8
    // / 0.512 = 0.39 over the squared connection length.
    const double s = std::sqrt(1.0 - eps * eps);
    const double t = eps / (1.0 + s);
    std::array<double, kHarmonics> factors{};
    double j = 0.0;
    for (double& factor : factors) {
        j += 1.0;
        factor = j * std::pow(t, 2.0 * j) * (1.0 + j * s) / (cube(s) * square(connection_length));
    }
    return factors;
}

}  // namespace

NeoclassInput neoclass_input(const Profiles& profiles, const BootstrapSurface& s, double p_eps) {
    const Settings& settings = profiles.settings();
    const double rho_prim = guarded(s.rho_prim);
    const auto isotope = [&](double amu, double n, ValueAndSlope t, double pprim) {
        // Dividing by rho_prim is the chain rule, d/dρ = (d/dψ)/(dρ/dψ).
        const ChargeState state{n, pprim / (rho_prim * settings.ev * kEvPerKev)};
        return Isotope{amu, t.value / kEvPerKev, t.slope / (rho_prim * kEvPerKev), {state}};
    };

    NeoclassInput input;
    input.isotopes = {
        isotope(kIonAmu, s.boot_ni, {s.boot_ti, s.boot_tiprim}, s.boot_piprim),
        isotope(kIonAmu * settings.me_ov_mi, s.boot_ne, {s.boot_te, s.boot_teprim}, s.boot_peprim)};

    input.b2_avg = s.b2_avg;
    input.inv_b2_avg = s.inv_b2_avg;
    input.grad_rho2_b2_avg = s.boot_grho_ov_b2;
    input.n_grad_theta = 1.0 / (settings.rmajor * s.qval);
    input.f_hat = s.boot_fhat;
    input.trapped_fraction = s.eff_trap;
    if (p_eps > 0.0) {
        // Only the sign of `p_eps` matters; the harmonics use the surface's own inverse aspect
        // ratio.
        input.ps_factors = circular_ps_factors(s.inv_asp_ratio, settings.rmajor * s.qval);
    }

    // Any field but 0 gives the resistivity, and none changes the bootstrap current.
    input.e_dot_b_avg = 1.0;

    // The rotation frequency Ω is dΦ/dψ.
    const double omega = profiles.omegaofpsi(s.psival);
    input.phi_gradient = omega / rho_prim;
    // The second derivative by ρ of a function whose ψ derivative is ω: (ω' - ω ρ''/ρ')/ρ'². With
    // ω = 6, ω' = 8, ρ' = 2 and ρ'' = 1 it is (8 - 3)/4 = 1.25.
    input.phi_curvature =
        (profiles.domegadpsi(s.psival) - omega * guarded(s.rho_sec) / rho_prim) / square(rho_prim);
    return input;
}

std::vector<SurfaceFailure> get_bootstrap_neoclass(const Profiles& profiles,
                                                   std::span<const BootstrapSurface> surfaces,
                                                   BootstrapTable& table, double p_eps) {
    std::vector<SurfaceFailure> failures;
    for (std::size_t k = 0; k < surfaces.size(); ++k) {
        const NeoclassResult result = neoclass(neoclass_input(profiles, surfaces[k], p_eps));
        // A failure is recorded but does not end the loop, and its row is still written below.
        if (failed(result.status_flag)) {
            failures.push_back({k, std::string(describe(result.status_flag)), result.status_flag});
        }
        // The moment method takes ψ to rise outwards. Subtraction keeps a failure's 0 positive.
        BootstrapCurrent& current = table.j_boot.at(k);
        current.j_bs_moment = 0.0 - result.bootstrap_jb;
        current.f_bs_moment = surfaces[k].fraction_of_current(current.j_bs_moment);
        table.el_resistivity.at(k).moment = result.parallel_resistivity;
    }
    return failures;
}

}  // namespace nuva
