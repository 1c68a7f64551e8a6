#include "profiles/profiles.h"

#include <cmath>

#include "base/number_form.h"
#include "base/stop.h"
#include "profiles/flux_laws.h"

namespace nuva {
namespace {

/// Φ = M_θ √(γμPD)/B0
ValueAndSlope flow_function(const Settings& settings, ValueAndSlope mach_per_field,
                            const Medium& medium) {
    // Without flow the root is skipped, since its slope divides by the root itself and has no
    // finite value where pressure or density vanishes.
    if (is_zero(mach_per_field)) return {};
    return mach_per_field * square_root(settings.mu_mag * (medium.stiffness * medium.density));
}

/// The free functions of the one-fluid equations (Hameiri, Phys. Fluids 26 (1983) 230), made
/// from the profiles that users give.
struct FreeFunctions {
    // Density and pressure come first because the medium is built from them. In a two-fluid run
    // the rotation follows from the two-fluid medium, while Φ and H still use the one-fluid
    // stiffness γP.
    FreeFunctions(const Profiles& profiles, double psi) {
        const Settings& settings = profiles.settings();
        FluxLaws laws(profiles, psi);
        d = laws.density();
        p = laws.pressure();
        const Medium medium{d, settings.gamma * p};
        const Flow flow(laws, settings.two_fluid() ? laws.two_fluid_medium() : medium,
                        settings.rmajor);

        phi = flow_function(settings, laws.mach_per_field(), medium);
        omega = flow.omega;
        // The product rmajor·B0 is F, so this is I = F/√μ with its slope.
        i = settings.rmajor / std::sqrt(settings.mu_mag) * laws.bzero();
        // The stiffness is γP, so the first part is the enthalpy γ/(γ - 1) P/D: for γ = 5/3 and
        // P/D = 2 it is 3.33 · 1.5 = 5. A γ of 1 would divide by zero.
        h = medium.stiffness / medium.density * (1.0 / (settings.gamma - 1.0) + flow.kinetic());
    }

    ValueAndSlope d;
    ValueAndSlope p;
    ValueAndSlope phi;
    ValueAndSlope omega;
    ValueAndSlope i;
    ValueAndSlope h;
};

// Looks for the cause in order: H is proportional to the pressure and divided by the density, so
// these are ruled out before rotation and γ are named. It may call only accessors that do not
// check H, or it would call itself again. As noinline it also stays out of the flattened callers.
[[noreturn, gnu::noinline]] void stop_for_enthalpy(const Profiles& profiles, double psi, double h) {
    const char* const cure =
        profiles.pofpsi(psi) <= 0.0
            ? "beta_center, pe_o_pc and b_phi_zero must be positive, even with a pressure table"
        : profiles.dofpsi(psi) <= 0.0
            ? "dcenter, de_o_dc and the density table must be positive"
            : "lower the toroidal Mach number or rotation (mach_phi_max, mphi_min) or check gamma";
    throw Stop(concat("the Bernoulli function is not positive at the flux ", psi, ": ", cure),
               {free_format("Error H(Psi) = ", h)});
}

BernoulliFunctions checked_values(const Profiles& profiles, double psi, const FreeFunctions& f) {
    // Zero is refused as well as negative values, so whoever receives these functions can rely on
    // a positive H.
    if (f.h.value <= 0.0) stop_for_enthalpy(profiles, psi, f.h.value);
    return {f.d.value, f.p.value, f.phi.value, f.omega.value, f.i.value, f.h.value};
}

// The slope of S comes out of the same quotient by the chain rule, without a separate formula to
// keep in step.
ValueAndSlope entropy_at(const Profiles& profiles, double psi) {
    FluxLaws laws(profiles, psi);
    return laws.pressure() / power(laws.density(), profiles.settings().gamma);
}

Flow flow_at(const Profiles& profiles, double psi) {
    FluxLaws laws(profiles, psi);
    return {laws, laws.medium(), profiles.settings().rmajor};
}

}  // namespace

[[gnu::noinline]] void FluxLaws::stop_for_field_law(FieldLaw f_opt) {
    throw Stop("f_opt must be 0, 1, 2 or 5",
               {free_format("wrong option for B_zero:   ", code(f_opt))});
}

// The peak Mach number of the run state is enough by itself; the edge value from the settings
// counts only when no numerical Mach profile replaces it.
bool Profiles::has_poloidal_flow() const {
    if (settings_->f_opt == FieldLaw::none) return false;
    return state_.mach_theta_max != 0.0 ||
           (!settings_->numerical_mtheta && settings_->mach_theta_edge != 0.0);
}

[[gnu::flatten]] BernoulliFunctions Profiles::bernoulli_functions(double psi) const {
    return checked_values(*this, psi, FreeFunctions(*this, psi));
}

[[gnu::flatten]] FluxFunctions Profiles::flux_functions(double psi) const {
    const FreeFunctions f(*this, psi);
    // The order is that of the fields in FluxFunctions: first the base with the checked values,
    // then the slopes from dp_loc to hp_loc. Swapping two slopes would still compile.
    return {checked_values(*this, psi, f),
            f.d.slope,
            f.p.slope,
            f.phi.slope,
            f.omega.slope,
            f.i.slope,
            f.h.slope};
}

[[gnu::flatten]] double Profiles::phiofpsi(double psi) const {
    FluxLaws laws(*this, psi);
    const ValueAndSlope factor = laws.mach_per_field();
    // Only the value is wanted, so a zero factor settles it whatever its slope is, and the medium
    // need not be evaluated.
    if (factor.value == 0.0) return 0.0;
    return flow_function(*settings_, factor, laws.one_fluid_medium()).value;
}

double Profiles::dofpsi(double psi) const { return FluxLaws(*this, psi).density().value; }
double Profiles::dddpsi(double psi) const { return FluxLaws(*this, psi).density().slope; }
double Profiles::pofpsi(double psi) const { return FluxLaws(*this, psi).pressure().value; }
double Profiles::dpdpsi(double psi) const { return FluxLaws(*this, psi).pressure().slope; }
double Profiles::bzero(double psi) const { return FluxLaws(*this, psi).bzero().value; }
double Profiles::dbzerodpsi(double psi) const { return FluxLaws(*this, psi).bzero().slope; }

double Profiles::mach_theta(double psi) const { return FluxLaws(*this, psi).mach_theta().value; }
double Profiles::dmach_thetadpsi(double psi) const {
    return FluxLaws(*this, psi).mach_theta().slope;
}
double Profiles::mach_thetahat(double psi) const {
    return FluxLaws(*this, psi).mach_thetahat().value;
}
double Profiles::dmach_thetahatdpsi(double psi) const {
    return FluxLaws(*this, psi).mach_thetahat().slope;
}

double Profiles::mach_phi(double psi) const { return flow_at(*this, psi).mach_phi.value; }
double Profiles::dmach_phidpsi(double psi) const { return flow_at(*this, psi).mach_phi.slope; }
double Profiles::omegaofpsi(double psi) const { return flow_at(*this, psi).omega.value; }
double Profiles::domegadpsi(double psi) const { return flow_at(*this, psi).omega.slope; }

double Profiles::sofpsi(double psi) const { return entropy_at(*this, psi).value; }
double Profiles::dsdpsi(double psi) const { return entropy_at(*this, psi).slope; }
double Profiles::dphidpsi(double psi) const { return FreeFunctions(*this, psi).phi.slope; }
double Profiles::iofpsi(double psi) const { return FreeFunctions(*this, psi).i.value; }
double Profiles::didpsi(double psi) const { return FreeFunctions(*this, psi).i.slope; }
// Goes through the check and so stops the run where H is not positive; dhdpsi below does not
// check.
double Profiles::hofpsi(double psi) const { return bernoulli_functions(psi).h_loc; }
double Profiles::dhdpsi(double psi) const { return FreeFunctions(*this, psi).h.slope; }

double Profiles::grav_potential(Point point) const {
    const double strength = settings_->g_gravity * settings_->m_gravity;
    // With a strength of 2, the point (3, 4) gets -2/5 = -0.4 from the point mass, which sits at
    // the origin of x and z, and -2 · 3 = -6 from the uniform field, which ignores z.
    switch (settings_->gravity_type) {
        case Gravity::point_mass: return -strength / std::hypot(point.x, point.z);
        case Gravity::uniform: return -strength * point.x;
        default: return 0.0;
    }
}

}  // namespace nuva
