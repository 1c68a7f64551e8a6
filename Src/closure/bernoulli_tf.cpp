#include "closure/bernoulli_tf.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "base/stop.h"
#include "closure/limited_slope.h"
#include "geometry/delta_star.h"

namespace nuva {
namespace {

void require_positive(double n_den) {
    if (n_den > 0.0) return;
    throw Stop("the number density is not positive: check the density profile and the flow",
               {"[bernoulli_TF]: n_den must be positive"});
}

void require_regular(const TwoFluidPoint& point, double n_den) {
    if (n_den == 0.0 || n_den == point.alfvenic_density()) {
        throw Stop("the poloidal flow reaches the Alfven speed: lower mach_theta_max",
                   {free_format("[bernoulli_TF]: n_den = ", n_den),
                    free_format("[bernoulli_TF]: n_den(Alfvenic) = ", point.alfvenic_density()),
                    "[bernoulli_TF]: This is not yet handled"});
    }
    require_positive(n_den);
}

/// The density with the two powers n^(γ-1) of it, each as a function of n.
struct DensityPowers {
    DensityPowers(const Settings& settings, double n_den)
        : n{n_den, 1.0},
          ions(power(n, settings.gamma_i - 1.0)),
          electrons(settings.gamma_e == settings.gamma_i ? ions
                                                         : power(n, settings.gamma_e - 1.0)) {}

    ValueAndSlope n;
    ValueAndSlope ions;
    ValueAndSlope electrons;
};

double enthalpy_factor(double gamma) { return gamma / (gamma - 1.0); }

ValueAndSlope velocity(const TwoFluidPoint& p, const DensityPowers& density) {
    const Settings& s = *p.settings;
    const double entropy_term = s.mass * p.g_r * p.g_s_i_prime / ((s.gamma_i - 1.0) * s.ev);
    return (p.g_r * p.g_h_i_prime / s.ev + p.g_dstar_term) +
           (ValueAndSlope{p.g_fstar * p.g_phi / p.g_r} / density.n - entropy_term * density.ions);
}

ValueAndSlope residual(const TwoFluidPoint& p, const DensityPowers& density, ValueAndSlope u) {
    const Settings& s = *p.settings;
    const ValueAndSlope poloidal = ValueAndSlope{p.g_phi / p.g_r} / density.n;
    return p.g_h / s.mass - 0.5 * (p.g_gpsi2 * (poloidal * poloidal) + u * u) -
           enthalpy_factor(s.gamma_e) * p.g_s_e * density.electrons -
           enthalpy_factor(s.gamma_i) * p.g_s_i * density.ions;
}

/// The toroidal velocity that `psi_diff` stands for.
double velocity_of_psi_diff(const TwoFluidPoint& p) {
    return p.settings->ev * p.g_psi_diff / (p.settings->mass * p.g_r);
}

/// The Bernoulli function per unit mass, with the kinetic energy of that velocity added or removed.
double energy(const TwoFluidPoint& p, double sign) {
    return p.g_h / p.settings->mass + sign * 0.5 * square(velocity_of_psi_diff(p));
}

/// The density at which the poloidal motion has this energy per unit mass.
double kinetic_bound(const TwoFluidPoint& p, double energy) {
    return std::sqrt(0.5 * p.g_gpsi2 * square(p.g_phi / p.g_r) / energy);
}

/// The density at which both species, with the one-fluid adiabatic index, have this enthalpy.
double enthalpy_bound(const TwoFluidPoint& p, double energy) {
    const double gamma = p.settings->gamma;
    return std::pow(energy / (enthalpy_factor(gamma) * (p.g_s_e + p.g_s_i)), 1.0 / (gamma - 1.0));
}

double widening(const TwoFluidPoint& p) { return p.near_axis ? 1.0 : 2.0; }

double checked_energy(const TwoFluidPoint& p, Console& console) {
    const double left = energy(p, -1.0);
    if (left <= 0.0) console.print("problem in n_den_max");
    return left;
}

/// -(m R Φ/(e n)) L[Φ/n] Ψ
double get_delstar_piece(const Settings& settings, const Grid& grid, Node node,
                         const Field& big_psi, const IonFaces& faces) {
    const Cross weights = combine(faces.phi, faces.n, [](double phi, double n) { return phi / n; });
    return -settings.mass * grid.x_coord(node.i) / settings.ev * weights.centre *
           DeltaStar(grid, node.i, node.j).apply(cross_at(big_psi, node.i, node.j), weights);
}

}  // namespace

IonFaces ion_faces(const TwoFluidProfiles& profiles, const Grid& grid, Node node,
                   const Field& big_psi, const Field& n_den, double phi) {
    return {on_faces(phi, cross_at(big_psi, node.i, node.j),
                     [&](double flux) { return profiles.phi_tf_ofpsi(flux); }),
            limited_faces(grid, node.i, node.j, cross_at(n_den, node.i, node.j))};
}

TwoFluidPoint two_fluid_point(const TwoFluidProfiles& profiles, const Grid& grid, Node node,
                              const Fields& fields, const Field& n_old) {
    const TwoFluidFunctions f =
        profiles.two_fluid_functions(fields.psi(node), fields.big_psi(node));
    TwoFluidPoint point{.settings = &profiles.settings(),
                        .g_r = grid.x_coord(node.i),
                        .g_d = f.ions.n,
                        .g_phi = f.ions.phi.value,
                        .g_s_e = f.electrons.s.value,
                        .g_s_i = f.ions.s.value,
                        .g_psi_diff = fields.psi_diff(node),
                        .g_h = f.h,
                        .g_h_i_prime = f.h_i_prime,
                        .g_s_i_prime = f.ions.s.slope,
                        .g_fstar = f.fstar,
                        .near_axis = fields.psi(node) / profiles.state().psic >= 0.9};
    if (point.g_phi != 0.0) {
        point.g_gpsi2 = psi_derivative(grid, node.i, node.j, fields.big_psi).squared();
        point.g_dstar_term =
            get_delstar_piece(profiles.settings(), grid, node, fields.big_psi,
                              ion_faces(profiles, grid, node, fields.big_psi, n_old, point.g_phi));
    }
    return point;
}

ValueAndSlope TwoFluidPoint::toroidal_velocity(double n_den) const {
    return velocity(*this, {*settings, n_den});
}

ValueAndSlope TwoFluidPoint::newt_rap_tf(double n_den) const {
    require_positive(n_den);
    const DensityPowers density(*settings, n_den);
    return residual(*this, density, velocity(*this, density));
}

double TwoFluidPoint::bernoulli_tf_version1(double n_den) const {
    require_regular(*this, n_den);
    return residual(*this, {*settings, n_den}, {velocity_of_psi_diff(*this)}).value;
}

double TwoFluidPoint::dbern_dn_den_version1(double n_den) const {
    require_regular(*this, n_den);
    return g_gpsi2 * square(g_phi / g_r) / cube(n_den) -
           settings->gamma * (g_s_e + g_s_i) * std::pow(n_den, settings->gamma - 2.0);
}

double TwoFluidPoint::alfvenic_density() const {
    return square(g_phi) * settings->mass * settings->mu_mag;
}

double TwoFluidPoint::get_n_bound_min() const {
    return 0.1 * kinetic_bound(*this, energy(*this, 1.0)) / widening(*this);
}

double TwoFluidPoint::get_n_bound_max() const {
    const double entropies =
        enthalpy_factor(settings->gamma_e) * g_s_e + enthalpy_factor(settings->gamma_i) * g_s_i;
    const double base = energy(*this, 1.0) / entropies;
    if (!(base > 0.0)) return base;
    return widening(*this) *
           std::pow(base, 1.0 / (std::min(settings->gamma_e, settings->gamma_i) - 1.0));
}

double TwoFluidPoint::get_n_bound_min_true(Console& console) const {
    return kinetic_bound(*this, checked_energy(*this, console));
}

double TwoFluidPoint::get_n_bound_max_true(Console& console) const {
    return enthalpy_bound(*this, checked_energy(*this, console));
}

Interval TwoFluidPoint::bounds_version_1(Console& console) const {
    const double left = energy(*this, -1.0);
    if (left > 0.0) {
        return {kinetic_bound(*this, left) / widening(*this),
                enthalpy_bound(*this, left) * widening(*this)};
    }
    console.print("problem in n_den_max");
    console.print("problem in n_den_min");
    return {0.01 * g_d / widening(*this), 2.0 * g_d * widening(*this)};
}

}  // namespace nuva
