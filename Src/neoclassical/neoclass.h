// Neoclassical currents, flows and fluxes on one flux surface, for any mix of isotopes and charge
// states, by the moment method of Hirshman and Sigmar, Nucl. Fusion 21 (1981) 1079.
#pragma once

#include <string_view>
#include <vector>

#include "neoclassical/transport.h"

namespace nuva {

/// A positive code is a failure. Of the others, the lowest that applies is reported.
enum class NeoclassStatus {
    no_viscosity = -4,
    no_banana = -3,
    no_pfirsch_schlueter = -2,
    no_potato = -1,
    all_regimes = 0,
    bad_moment_order = 1,
    bad_isotope_count = 2,
    bad_charge_state_count = 3,
    bad_species_count = 4,
    singular = 5,
    bad_trapped_fraction = 6,
    bad_mass_or_temperature = 7,
    not_finite = 8,
};

constexpr bool failed(NeoclassStatus status) { return status > NeoclassStatus::all_regimes; }

/// What a status means, as a clause for a message.
std::string_view describe(NeoclassStatus status);

/// After a failure the Transport is empty and its currents are 0.
struct NeoclassResult : Friction, Transport {
    NeoclassStatus status_flag = NeoclassStatus::all_regimes;
    bool potato_switch = false;  ///< the potato terms were used
    std::vector<Species> species;
    std::vector<MomentMatrix> viscosity_coef;  ///< of each species
};

NeoclassResult neoclass(const NeoclassInput& input);

}  // namespace nuva
