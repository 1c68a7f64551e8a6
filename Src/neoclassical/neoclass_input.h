// What the moment method needs to know about one flux surface. Temperatures are in keV, densities
// in 1/m³, masses in proton masses and all else in SI units. Gradients are taken along a radial
// coordinate ρ of the caller's choice, and <·> is the flux-surface average.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "neoclassical/moments.h"

namespace nuva {

struct ChargeState {
    double charge_density = 0.0;
    double charge_pressure_gradient = 0.0;  ///< dp/dρ [keV/m³]
    Moments external_force{};               ///< moments of <F·B>
};

/// Particles of one mass, which share a temperature.
struct Isotope {
    double isotope_amu = 0.0;
    double isotope_temperature = 0.0;
    double isotope_temp_gradient = 0.0;
    std::vector<ChargeState> charge_states;  ///< singly charged first, then doubly, and so on

    /// Whatever is lighter than half a proton carries negative charge.
    bool is_electron() const { return isotope_amu < 0.5; }
};

/// Number of poloidal harmonics of the field strength in the Pfirsch-Schlüter viscosity.
inline constexpr std::size_t kHarmonics = 3;

struct NeoclassInput {
    int moment_order = 2;  ///< 2 or 3
    std::vector<Isotope> isotopes;
    double density_cutoff = 0.0;  ///< a charge state counts only where its density exceeds this

    double b2_avg = 0.0;            ///< <B²>
    double inv_b2_avg = 0.0;        ///< <1/B²>
    double grad_rho2_b2_avg = 0.0;  ///< <|∇ρ|²/B²>
    double n_grad_theta = 0.0;      ///< <B·∇θ/B>, about 1/(qR)
    double f_hat = 0.0;             ///< R Bφ dρ/dψ

    double e_dot_b_avg = 0.0;    ///< <E·B>
    double phi_gradient = 0.0;   ///< dΦ/dρ of the electrostatic potential
    double phi_curvature = 0.0;  ///< d²Φ/dρ²

    double trapped_fraction = 0.0;                ///< 0 switches the banana viscosity off
    std::array<double, kHarmonics> ps_factors{};  ///< a zero sum, the Pfirsch-Schlüter viscosity

    // The wide "potato" orbits of the particles that pass near the magnetic axis.
    bool potato_switch = false;
    double potato_field_scale = 0.0;   ///< [T]
    double potato_length_scale = 0.0;  ///< [m]
};

}  // namespace nuva
