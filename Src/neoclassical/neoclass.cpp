/*
 * Checks the input, then runs the moment method in stages: species, collision times, friction,
 * viscosity and at last the flows and fluxes. `evaluate` writes each stage into the result as it
 * goes and returns at the first fault, so a failed result keeps what was found before it. The
 * status reports failure by a positive code; the others say which viscosities took part, and
 * `describe` puts either kind into words.
 */
#include "neoclassical/neoclass.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "neoclassical/viscosity.h"

namespace nuva {
namespace {

using enum NeoclassStatus;

constexpr std::size_t kMaxIsotopes = 9;
constexpr std::size_t kMaxChargeStates = 18;
constexpr std::size_t kMaxSpecies = 40;

std::optional<NeoclassStatus> input_fault(const NeoclassInput& input) {
    if (input.moment_order != 2 && input.moment_order != 3) return bad_moment_order;
    if (input.isotopes.size() < 2 || input.isotopes.size() > kMaxIsotopes) return bad_isotope_count;

    // The longest list decides. Lists of 1 and 0 charge states give 1 and pass, and the isotope
    // with the empty list then yields no species.
    std::size_t charge_state_count = 0;
    for (const Isotope& isotope : input.isotopes) {
        charge_state_count = std::max(charge_state_count, isotope.charge_states.size());
    }
    if (charge_state_count < 1 || charge_state_count > kMaxChargeStates) {
        return bad_charge_state_count;
    }
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(input.trapped_fraction >= 0.0 && input.trapped_fraction <= 1.0)) {
        return bad_trapped_fraction;
    }
    return std::nullopt;
}

bool is_physical(const Isotope& isotope) {
    return isotope.isotope_amu > 0.0 && isotope.isotope_temperature > 0.0;
}

// One sum tests all its terms: NaN and infinity survive addition, and opposite infinities make NaN
// rather than cancel.
bool is_finite(const Transport& transport) {
    double sum = transport.bootstrap_jb + transport.external_jb + transport.parallel_resistivity;
    for (const SpeciesTransport& s : transport.species_transport) {
        sum += s.convection_velocity + s.heat_flux_parts.gradient_driven();
    }
    return std::isfinite(sum);
}

// The tests run from the lowest code upwards. With both the banana and the potato terms off but
// the Pfirsch-Schlüter term on, the answer is `no_banana`.
NeoclassStatus status_of(Regimes regimes) {
    if (!regimes.any()) return no_viscosity;
    if (!regimes.banana_flag) return no_banana;
    if (!regimes.ps_flag) return no_pfirsch_schlueter;
    return regimes.potato_switch ? all_regimes : no_potato;
}

/// Fills `result` as far as the input allows.
NeoclassStatus evaluate(const NeoclassInput& input, NeoclassResult& result) {
    if (const auto fault = input_fault(input)) return *fault;
    const Regimes regimes = regimes_of(input);
    result.potato_switch = regimes.potato_switch;

    result.species = find_species(input);
    // The cutoff can leave fewer species than isotopes: two isotopes with one below it give 1
    // species and stop here.
    if (result.species.size() < 2 || result.species.size() > kMaxSpecies) return bad_species_count;
    if (!std::ranges::all_of(input.isotopes, is_physical)) return bad_mass_or_temperature;

    const Collisions collisions = neoclass_tau(input.isotopes, result.species);
    // Binds to the Friction base of `result`, so the sums are stored there and not in a copy.
    Friction& friction = result;
    friction = sum_friction(input, collisions.friction_weight);
    result.viscosity_coef = neoclass_mu(input, result.species, collisions.collision_time);

    auto transport = neoclass_flow(input, result.species, friction, result.viscosity_coef);
    if (!transport) return singular;
    if (!is_finite(*transport)) return not_finite;
    // Moved in only after both checks, which keeps the Transport at its defaults on failure.
    static_cast<Transport&>(result) = std::move(*transport);
    return status_of(regimes);
}

}  // namespace

std::string_view describe(NeoclassStatus status) {
    switch (status) {
        case no_viscosity: return "there is no viscosity";
        case no_banana: return "the banana viscosity is off";
        case no_pfirsch_schlueter: return "the Pfirsch-Schlueter viscosity is off";
        case no_potato: return "the potato-orbit viscosity is off";
        case all_regimes: return "all viscosities are on";
        case bad_moment_order: return "the number of moments is not 2 or 3";
        case bad_isotope_count: return "there are not 2 to 9 isotopes";
        case bad_charge_state_count: return "the highest charge state is not 1 to 18";
        case bad_species_count: return "there are not 2 to 40 species above the density cutoff";
        case singular: return "the parallel force balance is singular";
        case bad_trapped_fraction: return "the trapped fraction is not between 0 and 1";
        case bad_mass_or_temperature: return "a mass or a temperature is not positive";
        case not_finite: return "the result is not finite";
    }
    return "unknown status";
}

NeoclassResult neoclass(const NeoclassInput& input) {
    NeoclassResult result;
    result.status_flag = evaluate(input, result);
    return result;
}

}  // namespace nuva
