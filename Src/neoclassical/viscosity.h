// The parallel viscosity that damps poloidal flow. At each particle speed the damping rates of the
// banana and the Pfirsch-Schlüter regime are joined into one, whose moments over a Maxwellian are
// the viscosity matrix (Shaing, Yokoyama, Wakatani and Hsu, Phys. Plasmas 3 (1996) 965).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "neoclassical/species.h"

namespace nuva {

/// The contributions to the viscosity that an input switches on.
struct Regimes {
    bool banana_flag = false;
    bool ps_flag = false;
    bool potato_switch = false;  ///< a correction to the other two, and off without them

    bool any() const { return banana_flag || ps_flag; }
};

Regimes regimes_of(const NeoclassInput& input);

/// The collision frequencies of a particle [1/s].
struct CollisionFrequencies {
    double nu_deflection = 0.0;  ///< of pitch-angle scattering
    double nu_ps = 0.0;          ///< at which a pressure anisotropy relaxes
    /// The response to each harmonic of the field strength: 2/5 in a fluid, less on the plateau.
    std::array<double, kHarmonics> ps_harmonic{};
};

/// For a particle of species `a` that moves at `speed` times its thermal speed.
CollisionFrequencies neoclass_nu(std::span<const Species> species,
                                 const PairTable<double>& collision_time, std::size_t a,
                                 double speed, double n_grad_theta);

/// The rates at which a particle's poloidal motion is damped [1/s]; 0 for a regime that is off.
struct ViscosityFrequencies {
    double k_banana = 0.0;
    double k_ps = 0.0;
    double k_potato = 0.0;
    double k_potato_cap = 0.0;  ///< the plateau that `k_potato` cannot exceed
};

ViscosityFrequencies neoclass_k(const NeoclassInput& input, const Species& species, double speed,
                                const CollisionFrequencies& nu);

/// The symmetric viscosity matrix μ of each species [kg/m³s].
std::vector<MomentMatrix> neoclass_mu(const NeoclassInput& input, std::span<const Species> species,
                                      const PairTable<double>& collision_time);

}  // namespace nuva
