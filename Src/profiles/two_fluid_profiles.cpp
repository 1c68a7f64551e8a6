/*
 * Evaluates the flux functions of electrons and ions and joins them where the two sit on different
 * fluxes. species_at does the work for one species at one flux; `coupled` takes an electron result
 * at ψ and an ion result at `big_psi` and adds the integrals of Ω and Φ between the two. For the
 * separate Bernoulli functions, initialize_h first tabulates the integral of Ω from zero flux, and
 * h_e_ofpsi and h_i_ofpsi then read that table. The remaining accessors each pick one number out
 * of a fresh evaluation.
 */
#include "profiles/two_fluid_profiles.h"

#include <cmath>
#include <vector>

#include "profiles/flux_laws.h"

namespace nuva {
namespace {

constexpr int kRulePoints = 10;  ///< of the Gauss-Legendre rule between two fluxes
// These rows enclose 200 equal intervals, each 0.005 of `psi_max` wide.
constexpr int kNH = 201;         ///< rows of the rotation integral

enum class Species { electrons, ions };

/// Φ = M_θ √(γp n/m)/B0
ValueAndSlope flow_function(const Settings& settings, ValueAndSlope mach_per_field,
                            const Medium& medium) {
    if (is_zero(mach_per_field)) return {};
    // The density is a mass density m n, so √(γp m n)/m equals √(γp n/m). For m = 2, n = 4 and γp
    // = 1 both are √8/2 = √2 = 1.41.
    return mach_per_field / settings.mass * square_root(medium.stiffness * medium.density);
}

[[gnu::flatten]] SpeciesFunctions species_at(const Profiles& profiles, Species species,
                                             double psi) {
    const Settings& settings = profiles.settings();
    FluxLaws laws(profiles, psi);
    const ValueAndSlope p_e = laws.electron_pressure();
    const ValueAndSlope p_i = laws.ion_pressure();
    // Rotation and poloidal flow depend on the stiffness of both species together, so this medium
    // is the same whichever one is asked for.
    const Medium medium{laws.density(), settings.gamma_e * p_e + settings.gamma_i * p_i};
    const Flow flow(laws, medium, settings.rmajor);
    const ValueAndSlope n = medium.density / settings.mass;

    // Only the ions have inertia.
    const bool ions = species == Species::ions;
    const double gamma = ions ? settings.gamma_i : settings.gamma_e;
    const ValueAndSlope p = ions ? p_i : p_e;
    const ValueAndSlope kinetic = ions ? flow.kinetic() * medium.stiffness : ValueAndSlope{};
    // Energies here are per particle, hence the division by n: with γ = 5/3 the thermal part is
    // 2.5 p/n. `h_partial` lacks the integral of Ω, which the callers add. A γ of 1 would divide
    // by zero.
    return {.flux = psi,
            .s = p / (settings.mass * power(n, gamma)),
            .h_partial = (gamma / (gamma - 1.0) * p + kinetic) / n,
            .phi = flow_function(settings, laws.mach_per_field(), medium),
            .f = settings.rmajor * laws.bzero(),
            .omega = flow.omega.value,
            .n = n.value};
}

// Made for the interval from 0 to 1, so that one rule serves any pair of fluxes after scaling.
Quadrature initialize_integrations() { return set_weights(kRulePoints, 0.0, 1.0); }

double rotation_integral(const Profiles& profiles, const BSpline& omega_int_data, double psi) {
    // initialize_h spaces its rows in units of `psi_max`, so the table must come from a state with
    // the same `psi_max` as the one used here.
    return omega_int_data.dbsval(omega_int_data.clamp(psi / profiles.state().psi_max));
}

}  // namespace

// The quadrature rule is requested on every construction, so this object does more at its making
// than a plain Profiles.
TwoFluidProfiles::TwoFluidProfiles(const Settings& settings, const RunState& state)
    : Profiles(settings, state), rule_(initialize_integrations()) {}

[[gnu::flatten]] FluxIntegrals TwoFluidProfiles::integrals(double from, double to) const {
    // Equal fluxes give zero without evaluating any profile.
    if (from == to) return {};
    FluxIntegrals sums;
    for (std::size_t k = 0; k < rule_.points.size(); ++k) {
        FluxLaws laws(*this, from + (to - from) * rule_.points[k]);
        const Medium medium = laws.two_fluid_medium();
        sums.h_diff += rule_.weights[k] * Flow(laws, medium, settings().rmajor).omega.value;
        sums.phi +=
            rule_.weights[k] * flow_function(settings(), laws.mach_per_field(), medium).value;
    }
    // The weights add up to 1, so the sums are averages until the length scales them. A constant Ω
    // of 3 from 0.2 to 0.6 gives 1.2, and -1.2 with the limits exchanged.
    return {(to - from) * sums.h_diff, (to - from) * sums.phi};
}

SpeciesFunctions TwoFluidProfiles::electrons(double psi) const {
    return species_at(*this, Species::electrons, psi);
}

SpeciesFunctions TwoFluidProfiles::ions(double big_psi) const {
    return species_at(*this, Species::ions, big_psi);
}

// Uses the flux stored in each result, so the electrons must have been evaluated at ψ and the ions
// at `big_psi`. The sum `h` equals h_e_ofpsi plus h_i_ofpsi at those fluxes: their integrals from
// zero enter with opposite signs and leave just the stretch in between, which needs no table. On
// equal fluxes `fstar` reduces to F.
CoupledFunctions TwoFluidProfiles::coupled(const SpeciesFunctions& electrons,
                                           const SpeciesFunctions& ions) const {
    const double ev = settings().ev;
    const FluxIntegrals between = integrals(electrons.flux, ions.flux);
    return {.fstar = electrons.f.value + settings().mu_mag * ev * between.phi,
            .h = ions.h_partial.value + electrons.h_partial.value + ev * between.h_diff,
            .h_i_prime = ions.h_partial.slope + ev * ions.omega};
}

double TwoFluidProfiles::get_h_diff(double x1, double x2) const { return integrals(x1, x2).h_diff; }

double TwoFluidProfiles::fstarofpsi(double psi, double big_psi) const {
    return coupled(electrons(psi), ions(big_psi)).fstar;
}

[[gnu::flatten]] double TwoFluidProfiles::phi_tf_ofpsi(double psi) const {
    FluxLaws laws(*this, psi);
    const ValueAndSlope factor = laws.mach_per_field();
    if (factor.value == 0.0) return 0.0;
    return flow_function(settings(), factor, laws.two_fluid_medium()).value;
}
// Φ is computed alike for both species, so taking it from the ions is no restriction.
double TwoFluidProfiles::dphi_tf_dpsi(double psi) const { return ions(psi).phi.slope; }

/// The electrons' flow differs from the ions' by the poloidal current.
double TwoFluidProfiles::electron_flow(const SpeciesFunctions& electrons) const {
    return electrons.phi.value - electrons.f.slope / (settings().ev * settings().mu_mag);
}

double TwoFluidProfiles::d_tf_ofpsi(double psi) const { return dofpsi(psi) / settings().mass; }
double TwoFluidProfiles::dd_tf_dpsi(double psi) const { return dddpsi(psi) / settings().mass; }

double TwoFluidProfiles::p_e_ofpsi(double psi) const {
    return FluxLaws(*this, psi).electron_pressure().value;
}
double TwoFluidProfiles::dp_e_dpsi(double psi) const {
    return FluxLaws(*this, psi).electron_pressure().slope;
}
double TwoFluidProfiles::p_i_ofpsi(double psi) const {
    return FluxLaws(*this, psi).ion_pressure().value;
}
double TwoFluidProfiles::dp_i_dpsi(double psi) const {
    return FluxLaws(*this, psi).ion_pressure().slope;
}

double TwoFluidProfiles::s_e_ofpsi(double psi) const { return electrons(psi).s.value; }
double TwoFluidProfiles::ds_e_dpsi(double psi) const { return electrons(psi).s.slope; }
double TwoFluidProfiles::s_i_ofpsi(double psi) const { return ions(psi).s.value; }
double TwoFluidProfiles::ds_i_dpsi(double psi) const { return ions(psi).s.slope; }

double TwoFluidProfiles::h_e_ofpsi_partial(double psi) const {
    return electrons(psi).h_partial.value;
}
double TwoFluidProfiles::dh_e_dpsi_partial(double psi) const {
    return electrons(psi).h_partial.slope;
}
double TwoFluidProfiles::h_i_ofpsi_partial(double psi) const { return ions(psi).h_partial.value; }
double TwoFluidProfiles::dh_i_dpsi_partial(double psi) const { return ions(psi).h_partial.slope; }

// Each row adds the integral over one interval to the row before, so row 50 holds the integral
// from 0 to 0.25 `psi_max`. The table is bound to the run state of this object and has to be made
// again when that state changes.
BSpline TwoFluidProfiles::initialize_h() const {
    std::vector<double> normalised{0.0};
    std::vector<double> integral{0.0};
    for (int k = 1; k < kNH; ++k) {
        const double next = k / (kNH - 1.0);
        // Must precede the push of `next`, because normalised.back() is still the lower end of the
        // interval here.
        integral.push_back(integral.back() +
                           get_h_diff(normalised.back() * state().psi_max, next * state().psi_max));
        normalised.push_back(next);
    }
    return interp_setup(normalised, integral, kTableOrder);
}

// The rotation term is subtracted for the electrons and added for the ions, so it cancels in the
// sum at a common flux.
double TwoFluidProfiles::h_e_ofpsi(double psi, const BSpline& omega_int_data) const {
    return h_e_ofpsi_partial(psi) - settings().ev * rotation_integral(*this, omega_int_data, psi);
}
// The derivative of the integral is Ω itself, so no table is needed and no spline error enters.
double TwoFluidProfiles::dh_e_dpsi(double psi) const {
    return dh_e_dpsi_partial(psi) - settings().ev * omegaofpsi(psi);
}
double TwoFluidProfiles::h_i_ofpsi(double psi, const BSpline& omega_int_data) const {
    return h_i_ofpsi_partial(psi) + settings().ev * rotation_integral(*this, omega_int_data, psi);
}
double TwoFluidProfiles::dh_i_dpsi(double psi) const {
    return dh_i_dpsi_partial(psi) + settings().ev * omegaofpsi(psi);
}

}  // namespace nuva
