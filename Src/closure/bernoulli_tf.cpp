/*
 * Turns the flux functions at one grid point into coefficients of the two-fluid Bernoulli residual
 * and into density intervals for its roots. FaceFlow samples the flow function between
 * neighbouring nodes; two_fluid_point combines those face values with the previous density and the
 * profiles, and residual() reduces the point to powers of n. The simpler residual and the density
 * bounds take the toroidal velocity from psi_diff instead, so neither the curl term nor g_fstar
 * affects them.
 */
#include "closure/bernoulli_tf.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/constants.h"
#include "base/stop.h"
#include "closure/limited_slope.h"
#include "geometry/delta_star.h"

namespace nuva {
namespace {

void require_regular(const TwoFluidPoint& point, double n_den) {
    if (n_den == 0.0 || n_den == point.alfvenic_density()) {
        throw Stop("the poloidal flow reaches the Alfven speed: lower mach_theta_max",
                   {free_format("[bernoulli_TF]: n_den = ", n_den),
                    free_format("[bernoulli_TF]: n_den(Alfvenic) = ", point.alfvenic_density()),
                    "[bernoulli_TF]: This is not yet handled"});
    }
    if (n_den < 0.0) TwoFluidResidual::stop_for_density();
}

double enthalpy_factor(double gamma) { return gamma / (gamma - 1.0); }

/// The toroidal velocity that `psi_diff` stands for.
double velocity_of_psi_diff(const TwoFluidPoint& p) {
    return p.settings->ev * p.g_psi_diff / (p.settings->mass * p.g_r);
}

/// The Bernoulli function per unit mass, with the kinetic energy of that velocity added or removed.
double energy(const TwoFluidPoint& p, double sign) {
    // With H/m = 10 and a velocity of 2, sign -1 leaves 8 for the other terms, while +1 gives 12
    // and so looser bounds.
    return p.g_h / p.settings->mass + sign * 0.5 * square(velocity_of_psi_diff(p));
}

/// The density at which the poloidal motion has this energy per unit mass.
double kinetic_bound(const TwoFluidPoint& p, double energy) {
    // Solves poloidal/n² = energy for n, so a larger energy gives a smaller density.
    return std::sqrt(0.5 * p.g_gpsi2 * square(p.g_phi / p.g_r) / energy);
}

/// The density at which both species, with the one-fluid adiabatic index, have this enthalpy.
double enthalpy_bound(const TwoFluidPoint& p, double energy) {
    const double gamma = p.settings->gamma;
    // Inverts γ/(γ-1) S n^(γ-1) = energy: with γ = 2, a summed S of 1 and energy 8, n = 8/2 = 4.
    return std::pow(energy / (enthalpy_factor(gamma) * (p.g_s_e + p.g_s_i)), 1.0 / (gamma - 1.0));
}

double widening(const TwoFluidPoint& p) { return p.near_axis ? 1.0 : 2.0; }

double checked_energy(const TwoFluidPoint& p, Console& console) {
    const double left = energy(p, -1.0);
    // The message does not stop the run; the value is returned as it is.
    if (left <= 0.0) console.print("problem in n_den_max");
    return left;
}

/// -(m R Φ/(e n)) L[Φ/n] Ψ
double get_delstar_piece(const Settings& settings, const Grid& grid, Node node,
                         const Field& big_psi, const Field& n_old, const Cross& phi) {
    const auto [i, j] = node;
    // Φ/n at the centre and the faces. A limited face density lies between the centre and its
    // neighbour, so positive old densities keep each divisor positive.
    const Cross weights =
        combine(phi, limited_faces(grid, i, j, cross_at(n_old, i, j)), std::divides());
    return -settings.mass * grid.x_coord(i) / settings.ev * weights.centre *
           DeltaStar(grid, i, j).apply(cross_at(big_psi, i, j), weights);
}

}  // namespace

FaceFlow::FaceFlow(const TwoFluidProfiles& profiles, const Grid& grid, const Field& big_psi)
    : east_(grid.nx(), grid.nz()), north_(grid.nx(), grid.nz()) {
    if (!profiles.has_poloidal_flow()) return;
    const auto between = [&](Node a, Node b) {
        // A face between two outside nodes borders no plasma point, so the profile is not
        // evaluated there. Elsewhere Φ is taken at the mean flux: Ψ = 0.2 and 0.4 give Φ(0.3), not
        // the mean of two Φ.
        const bool needed = grid.is_inside(a) || grid.is_inside(b);
        return needed ? profiles.phi_tf_ofpsi(0.5 * (big_psi(a) + big_psi(b))) : 0.0;
    };
    for_each_point(grid, [&](int i, int j) {
        east_(i, j) = between({i, j}, {i + 1, j});
        north_(i, j) = between({i, j}, {i, j + 1});
    });
}

TwoFluidPoint two_fluid_point(const TwoFluidProfiles& profiles, const Grid& grid, Node node,
                              const Fields& fields, const Field& n_old, Cross face_phi) {
    // Electron functions depend on ψ but ion functions on Ψ, so the two must not be swapped.
    const SpeciesFunctions electrons = profiles.electrons(fields.psi(node));
    const SpeciesFunctions ions = profiles.ions(fields.big_psi(node));
    const CoupledFunctions f = profiles.coupled(electrons, ions);
    TwoFluidPoint point{.settings = &profiles.settings(),
                        .g_r = grid.x_coord(node.i),
                        .g_d = ions.n,
                        .g_phi = ions.phi.value,
                        .g_s_e = electrons.s.value,
                        .g_s_i = ions.s.value,
                        .g_psi_diff = fields.psi_diff(node),
                        .g_h = f.h,
                        .g_h_i_prime = f.h_i_prime,
                        .g_s_i_prime = ions.s.slope,
                        .g_fstar = f.fstar,
                        .near_axis = fields.psi(node) / profiles.state().psic >= 0.9};
    // The gradient and curl terms both carry a factor Φ, so without flow they can keep their
    // default of 0.
    if (point.g_phi != 0.0) {
        point.g_gpsi2 = psi_derivative(grid, node.i, node.j, fields.big_psi).squared();
        // FaceFlow::around leaves the centre 0, which would cancel the whole curl term through its
        // prefactor. It must be filled before the call below.
        face_phi.centre = point.g_phi;
        point.g_dstar_term =
            get_delstar_piece(profiles.settings(), grid, node, fields.big_psi, n_old, face_phi);
    }
    return point;
}

void TwoFluidResidual::stop_for_density() {
    throw Stop("the number density is not positive: check the density profile and the flow",
               {"[bernoulli_TF]: n_den must be positive"});
}

TwoFluidResidual TwoFluidPoint::residual() const {
    const Settings& s = *settings;
    // None of these coefficients depends on n, so one residual can serve a whole root search. For
    // |∇Ψ| = 2 and Φ/R = 3, poloidal is 0.5·4·9 = 18 and takes 18/9 = 2 from the energy at n = 3.
    return {.energy = g_h / s.mass,
            .poloidal = 0.5 * g_gpsi2 * square(g_phi / g_r),
            .enthalpy_e = enthalpy_factor(s.gamma_e) * g_s_e,
            .enthalpy_i = enthalpy_factor(s.gamma_i) * g_s_i,
            .exponent_e = s.gamma_e - 1.0,
            .exponent_i = s.gamma_i - 1.0,
            .parallel = g_fstar * g_phi / g_r,
            .drift = g_r * g_h_i_prime / s.ev + g_dstar_term,
            .thermal = s.mass * g_r * g_s_i_prime / ((s.gamma_i - 1.0) * s.ev)};
}

double TwoFluidPoint::bernoulli_tf_version1(double n_den) const {
    require_regular(*this, n_den);
    TwoFluidResidual simpler = residual();
    // Without these two terms u no longer varies with n, and drift alone carries the velocity set
    // below.
    simpler.parallel = simpler.thermal = 0.0;
    simpler.drift = velocity_of_psi_diff(*this);
    return simpler(n_den).value;
}

double TwoFluidPoint::dbern_dn_den_version1(double n_den) const {
    require_regular(*this, n_den);
    // The half in the poloidal energy cancels against the 2 from differentiating n^-2, and γ-1
    // cancels in the enthalpy. The constant velocity contributes nothing.
    return g_gpsi2 * square(g_phi / g_r) / cube(n_den) -
           settings->gamma * (g_s_e + g_s_i) * std::pow(n_den, settings->gamma - 2.0);
}

double TwoFluidPoint::alfvenic_density() const {
    return square(g_phi) * settings->mass * settings->mu_mag;
}

double TwoFluidPoint::get_n_bound_min() const {
    // The raised energy already lowers this density, and the tenth lowers it further: a kinetic
    // bound of 1 becomes 0.1 near the axis and 0.05 elsewhere.
    return 0.1 * kinetic_bound(*this, energy(*this, 1.0)) / widening(*this);
}

double TwoFluidPoint::get_n_bound_max() const {
    const double entropies =
        enthalpy_factor(settings->gamma_e) * g_s_e + enthalpy_factor(settings->gamma_i) * g_s_i;
    const double base = energy(*this, 1.0) / entropies;
    // A base that is not positive, NaN included, is returned before the power is taken, so the
    // result is then no usable upper density.
    if (!(base > 0.0)) return base;
    // For a base above 1 the smaller index gives the larger density: base 4 with indices 1.5 and 2
    // gives 16 rather than 4, widened to 32 away from the axis.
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
        // In the simpler residual neither the poloidal nor the enthalpy term can exceed the energy
        // left at a root, which puts the root between these two densities when all indices equal
        // gamma.
        return {kinetic_bound(*this, left) / widening(*this),
                enthalpy_bound(*this, left) * widening(*this)};
    }
    console.print("problem in n_den_max");
    console.print("problem in n_den_min");
    // With g_d = 1 this is 0.01 to 2 near the axis and 0.005 to 4 elsewhere.
    return {0.01 * g_d / widening(*this), 2.0 * g_d * widening(*this)};
}

}  // namespace nuva
