// What follows from the parallel flows: currents, poloidal flows and radial fluxes.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "neoclassical/friction.h"

namespace nuva {

/// The moments of a flow, by what drives them.
struct DrivenFlows {
    Moments gradients{};  ///< of pressure, potential and temperature
    Moments electric_field{};
    Moments external_force{};
};

/// The parts of a radial flux <Γ·∇ρ> [1/m²s] or <q·∇ρ> [W/m²].
struct FluxParts {
    // Driven by the gradients.
    double banana_plateau = 0.0;
    double pfirsch_schlueter = 0.0;
    double classical = 0.0;

    // Banana-plateau fluxes of the other two drives. For particles the first is the Ware pinch.
    double electric_field = 0.0;
    double external_force = 0.0;

    double gradient_driven() const { return banana_plateau + pfirsch_schlueter + classical; }
};

/// With P = `charge_drive_gradient`/(n T) and Θ = (dT/dρ)/T of each species,
/// `bootstrap_jb` = -Σ (P `bootstrap_jb_p` + Θ `bootstrap_jb_t`).
struct SpeciesTransport {
    double bootstrap_jb_p = 0.0;
    double bootstrap_jb_t = 0.0;

    DrivenFlows parallel_velocity;  ///< <u·B> [T m/s]
    DrivenFlows poloidal_velocity;  ///< u·∇θ / B·∇θ [m/Ts]
    FluxParts particle_flux_parts;
    FluxParts heat_flux_parts;

    // The gradient-driven particle flux, written as -D dn/dρ + n V.
    double species_diffusivity = 0.0;  ///< D [m²/s]
    double convection_velocity = 0.0;  ///< V [m/s]

    // The fluxes that <E·B> drives, over n and over n T [m/s].
    double eb_particle_velocity = 0.0;
    double eb_heat_velocity = 0.0;
};

struct Transport {
    double bootstrap_jb = 0.0;          ///< <J·B> of the gradients [T A/m²]
    double external_jb = 0.0;           ///< <J·B> of the external forces
    double parallel_resistivity = 0.0;  ///< [Ωm]; 0 when `e_dot_b_avg` is 0
    std::vector<SpeciesTransport> species_transport;

    // Entry (b, a) is the flux of species a that a gradient of species b drives [m²/s]:
    // Γ_a = -n_a Σ_b (P_b diffusion_p(b, a) + Θ_b diffusion_t(b, a)), and q_a likewise with n_a
    // T_a.
    PairTable<double> diffusion_p;
    PairTable<double> diffusion_t;
    PairTable<double> heat_conductivity_p;
    PairTable<double> heat_conductivity_t;
};

/// Nothing when the parallel balance is singular.
std::optional<Transport> neoclass_flow(const NeoclassInput& input, std::span<const Species> species,
                                       const Friction& friction,
                                       std::span<const MomentMatrix> viscosity_coef);

}  // namespace nuva
