/*
 * Turns the charge states above the density cutoff into species with SI masses, speeds and
 * charges. `find_species` works in two passes, because the weight ξ needs the sum of Z²n over the
 * states of an isotope that were kept.
 */
#include "neoclassical/species.h"

#include <cmath>

#include "base/constants.h"

namespace nuva {
namespace {

Species make_species(const NeoclassInput& input, std::size_t isotope_index, int charge_state) {
    const Isotope& isotope = input.isotopes[isotope_index];
    Species species{isotope.charge_states[static_cast<std::size_t>(charge_state - 1)]};
    species.species_isotope = isotope_index;
    species.species_charge = isotope.is_electron() ? -charge_state : charge_state;
    species.mass = isotope.isotope_amu * kProtonMass;
    species.temperature = isotope.isotope_temperature;
    species.temp_gradient = isotope.isotope_temp_gradient;
    species.thermal_speed = std::sqrt(2.0 * kJoulePerKev * species.temperature / species.mass);
    // The absolute value keeps S at 1 or more for either sign of charge or curvature.
    species.orbit_squeezing = 1.0 + std::abs(input.phi_curvature / species.charge()) *
                                        species.mass * square(input.f_hat) / input.b2_avg;
    // The electric term comes out in joules, and the division brings it to the keV of the pressure
    // gradient.
    species.charge_drive_gradient =
        species.charge_pressure_gradient +
        species.charge() * species.charge_density * input.phi_gradient / kJoulePerKev;
    return species;
}

}  // namespace

std::vector<Species> find_species(const NeoclassInput& input) {
    std::vector<Species> found;
    for (std::size_t i = 0; i < input.isotopes.size(); ++i) {
        int charge_state = 0;
        for (const ChargeState& state : input.isotopes[i].charge_states) {
            // Counted before the cutoff test, so a skipped state does not shift the charge of
            // those after it.
            ++charge_state;
            if (state.charge_density > input.density_cutoff) {
                found.push_back(make_species(input, i, charge_state));
            }
        }
    }

    std::vector<double> charge_moment(input.isotopes.size());
    for (const Species& s : found) charge_moment[s.species_isotope] += s.charge_moment();
    // Densities 4 at Z = 1 and 1 at Z = 2 both give Z²n = 4, hence ξ = 0.5 each.
    for (Species& s : found) s.charge_weight = s.charge_moment() / charge_moment[s.species_isotope];
    return found;
}

}  // namespace nuva
