// The one-fluid Bernoulli equation at one grid point, as a function of the density alone:
//
//     B(ρ) = H + (RΩ)²/2 - λ - γ/(γ-1) S ρ^(γ-1) - (Φ|∇ψ|/(Rρ))²/(2μ) - m²/2 = 0,
//     m = Φ (ΦRΩ + I/R)/(ρ - Φ²).
#pragma once

#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "geometry/derivatives.h"
#include "numerics/roots.h"
#include "profiles/profiles.h"

namespace nuva {

struct BernoulliPoint {
    double gamma = 0.0;
    double mu_mag = 0.0;
    double g_r = 0.0;
    double g_phi = 0.0;
    double g_omega = 0.0;
    double g_h = 0.0;
    double g_i = 0.0;
    double g_d = 0.0;       ///< density of the profile
    double g_s = 0.0;       ///< entropy function, for densities in units of `g_d`
    double g_lambda = 0.0;  ///< gravitational potential
    Gradient gradient;      ///< of ψ

    /// The residual and its derivative. A density of Φ², of 0 or below stops the run.
    ValueAndSlope newt_rap(double rho) const { return evaluate(rho, "bernoulli"); }
    double bernoulli(double rho) const { return newt_rap(rho).value; }
    double dbern_drho(double rho) const { return evaluate(rho, "dbern_drho").slope; }

    /// The smoothed residual: lowered by `gaussian`, its maximum times the `degeneracy_weight`.
    ValueAndSlope newt_rap_gauss(double rho, double gaussian) const {
        return -gaussian + evaluate(rho, "bernoulli_gauss");
    }
    double bernoulli_gauss(double rho, double gaussian) const {
        return newt_rap_gauss(rho, gaussian).value;
    }

    /// The root without poloidal flow, which bounds both roots with it. Not positive, or not a
    /// number, where the potential leaves no enthalpy.
    double rho_max() const {
        const double base = (gamma - 1.0) * available_energy() / (gamma * g_s);
        return base > 0.0 ? g_d * power_of_ratio(base, 1.0 / (gamma - 1.0)) : base;
    }

    /// A density below the light root and, where possible, above the pole at Φ².
    double rho_min(double upper_end) const;

  private:
    double available_energy() const { return g_h + 0.5 * square(g_r * g_omega) - g_lambda; }

    ValueAndSlope evaluate(double rho, std::string_view routine) const {
        const double beyond_pole = rho - square(g_phi);
        if (rho <= 0.0 || beyond_pole == 0.0) stop_for_density(rho, routine);
        const double sound_speed2 = gamma * g_s * std::pow(rho / g_d, gamma - 1.0);
        const double poloidal2 = square(g_phi / g_r) * gradient.squared() / mu_mag / square(rho);
        const double m2 = square(g_phi * (g_phi * g_r * g_omega + g_i / g_r) / beyond_pole);
        return {available_energy() - sound_speed2 / (gamma - 1.0) - 0.5 * (poloidal2 + m2),
                (poloidal2 - sound_speed2) / rho + m2 / beyond_pole};
    }

    [[noreturn]] void stop_for_density(double rho, std::string_view routine) const;
};

/// The equation at a place where the flux is `psi`. The gradient is left 0.
inline BernoulliPoint bernoulli_point(const Profiles& profiles, Point place, double psi) {
    const BernoulliFunctions f = profiles.bernoulli_functions(psi);
    return {profiles.settings().gamma,
            profiles.settings().mu_mag,
            place.x,
            f.phi_loc,
            f.omega_loc,
            f.h_loc,
            f.i_loc,
            f.d_loc,
            f.p_loc / f.d_loc,
            profiles.grav_potential(place),
            {}};
}

/// The mass density outside the plasma: the edge density, spread by gravity if there is any.
double outside_density(const Profiles& profiles, Point place);

}  // namespace nuva
