/*
 * Supplies the lower end of the density search, the stops for densities that cannot be evaluated,
 * and the density outside the plasma.
 */
#include "closure/bernoulli.h"

#include <algorithm>

#include "base/stop.h"
#include "closure/density_roots.h"

namespace nuva {

double BernoulliPoint::rho_min(double upper_end) const {
    const double radicand =
        square(g_phi) * gradient.squared() / (2.0 * g_h + square(g_r * g_omega)) - 2.0 * g_lambda;
    if (radicand < 0.0) return kLeastDensity;
    const double above_pole = 1.1 * square(g_phi);
    const double estimate = std::max(above_pole, std::sqrt(radicand) / g_r);
    // An estimate beyond upper_end gives way to the margin of 10 percent above the pole at Φ², and
    // kLeastDensity is the floor in either case.
    return std::max(estimate > upper_end ? above_pole : estimate, kLeastDensity);
}

void BernoulliPoint::stop_for_density(double rho, std::string_view routine) const {
    const std::string tag = concat("[", routine, "]: ");
    if (rho < 0.0) {
        throw Stop("a negative density arose: check the density profile",
                   {tag + "rho must be positive"});
    }
    throw Stop(
        "the poloidal flow reaches the Alfven speed: lower mach_theta_max",
        {free_format(tag + "rho = ", rho), free_format(tag + "rho(Alfvenic) = ", square(g_phi)),
         tag + "This is not yet handled"});
}

double outside_density(const Profiles& profiles, Point place) {
    if (profiles.settings().gravity_type == Gravity::none) return profiles.dofpsi(0.0);
    // Flux 0 stands for the edge. The gradient that bernoulli_point leaves 0 does not matter,
    // since rho_max does not use it.
    return bernoulli_point(profiles, place, 0.0).rho_max();
}

}  // namespace nuva
