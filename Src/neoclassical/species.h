// The species of a plasma: the charge states of its isotopes that are present in earnest.
#pragma once

#include <cstddef>
#include <vector>

#include "neoclassical/neoclass_input.h"

namespace nuva {

// The constants of the moment method, which holds them to five digits in single precision.
inline constexpr double kElementaryCharge = 1.6022e-19F;  ///< [C]
inline constexpr double kJoulePerKev = 1.6022e-16F;
inline constexpr double kProtonMass = 1.6726e-27F;    ///< [kg]
inline constexpr double kPermittivity = 8.8542e-12F;  ///< [F/m]

struct Species : ChargeState {
    std::size_t species_isotope = 0;  ///< index into the isotopes
    int species_charge = 0;           ///< Z, negative for electrons

    double mass = 0.0;           ///< [kg]
    double temperature = 0.0;    ///< [keV]
    double temp_gradient = 0.0;  ///< dT/dρ [keV]
    double thermal_speed = 0.0;  ///< √(2T/m) [m/s]

    double charge_weight = 0.0;          ///< ξ, its share of Σ Z²n over its isotope
    double orbit_squeezing = 0.0;        ///< S ≥ 1: shear of the radial field narrows the bananas
    double charge_drive_gradient = 0.0;  ///< dp/dρ + Z e n dΦ/dρ [keV/m³]

    double charge() const { return species_charge * kElementaryCharge; }
    /// Z²n, the strength with which the species scatters others.
    double charge_moment() const { return species_charge * species_charge * charge_density; }
};

/// Isotope by isotope, and within an isotope by rising charge state.
std::vector<Species> find_species(const NeoclassInput& input);

}  // namespace nuva
