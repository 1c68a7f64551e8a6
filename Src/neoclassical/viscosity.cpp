/*
 * Integrates the damping of single particles over speed to build the viscosity matrix of each
 * species. For every species neoclass_mu walks the speed nodes: neoclass_nu sums the collisions
 * with all species, neoclass_k turns them into one damping rate for each regime that is on, and
 * SpeedIntegrals accumulates those rates with the weights of speed_weights. neoclass_k and
 * neoclass_mu both ask regimes_of which regimes are on, so they cannot disagree. The sums start
 * afresh for each species.
 */
#include "neoclassical/viscosity.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "base/constants.h"

namespace nuva {
namespace {

using std::numbers::inv_sqrtpi;

// The trapezoidal rule over the speed, in units of the thermal speed.
constexpr int kSpeedSteps = 12;
// The grid ends at 3.2 thermal speeds, where exp(-x²) has fallen to about 4e-5.
constexpr double kSpeedStep = double{3.2F} / kSpeedSteps;

constexpr double kFluidHarmonic = 0.4F;
/// A particle that collides this many times in a transit responds as in a fluid.
constexpr double kFluidCollisionality = 3.0;
/// Keeps the ratio of trapped to passing particles finite.
constexpr double kLeastPassingFraction = 0.001;
constexpr double kPotatoCoefficient = 2.3228457761978087;

double harmonic_response(double nu_ps, double transit_frequency) {
    // With g = nu_ps / transit_frequency, the closed form below tends to 0.4 for large g, but only
    // after terms of order g² cancel, so the limit is returned before rounding can spoil it. This
    // also catches a transit frequency of zero ahead of the division, provided nu_ps is positive.
    // For small g the result is about πg/4.
    if (nu_ps > kFluidCollisionality * std::abs(transit_frequency)) return kFluidHarmonic;
    const double g = nu_ps / transit_frequency;
    const double q = g * g;
    const double a = g * std::atan(transit_frequency / nu_ps);
    return 0.5 * a + q * (3.0 * (a - 0.5) + 4.5 * q * (a - 1.0));
}

/// Joins two damping rates so that the smaller one prevails.
double joined(double a, double b) { return a * b / (a + b); }

/// What the speed node `k` adds to the moments of a unit damping rate, per unit mass density:
/// (8/3√π) x⁴ exp(-x²) dx times the products of the Laguerre polynomials.
MomentMatrix speed_weights(int k) {
    const double x2 = square(k * kSpeedStep);
    // The end node counts half, as the trapezoidal rule asks. Since ∫x⁴ exp(-x²) dx is 3√π/8, the
    // prefactor normalises the weights: a constant rate of 1 gives a first entry close to 1.
    const double width = k == kSpeedSteps ? 0.5 * kSpeedStep : kSpeedStep;
    const Moments laguerre{1.0, x2 - 2.5, 0.5 * x2 * x2 - 3.5 * x2 + 4.375};
    const MomentMatrix products{laguerre, laguerre[1] * laguerre, laguerre[2] * laguerre};
    return 8.0 / 3.0 * inv_sqrtpi * width * x2 * x2 * std::exp(-x2) * products;
}

/// The moments of the damping rates of one species.
class SpeedIntegrals {
  public:
    explicit SpeedIntegrals(Regimes regimes) : regimes_(regimes) {}

    void add(const MomentMatrix& weights, const ViscosityFrequencies& k) {
        // Rates are joined only when both regimes are on. A regime that is off has rate 0, and
        // joining with 0 would wipe out the other one too. Rates of 1 and 3 join to 0.75.
        const double total = !regimes_.banana_flag ? k.k_ps
                             : !regimes_.ps_flag   ? k.k_banana
                                                   : joined(k.k_banana, k.k_ps);
        mu_total_ = mu_total_ + total * weights;
        if (!regimes_.potato_switch) return;
        mu_banana_ = mu_banana_ + k.k_banana * weights;
        mu_potato_ = mu_potato_ + k.k_potato * weights;
        mu_potato_capped_ = mu_potato_capped_ + joined(k.k_potato, k.k_potato_cap) * weights;
    }

    /// Entry by entry, the kind of orbit with the larger collisionless viscosity prevails.
    MomentMatrix viscosity() const {
        if (!regimes_.potato_switch) return mu_total_;
        MomentMatrix mu{};
        for (std::size_t k = 0; k < kMaxMoments; ++k) {
            for (std::size_t l = 0; l < kMaxMoments; ++l) {
                // The uncapped sums serve only as weights. A banana entry of 1 against a potato
                // entry of 2 takes 1/9 of mu_total_ and 8/9 of mu_potato_capped_.
                const double banana = cube(mu_banana_[k][l]);
                const double potato = cube(mu_potato_[k][l]);
                mu[k][l] = (banana * mu_total_[k][l] + potato * mu_potato_capped_[k][l]) /
                           (banana + potato);
            }
        }
        return mu;
    }

  private:
    Regimes regimes_;
    MomentMatrix mu_total_{};
    MomentMatrix mu_banana_{};
    MomentMatrix mu_potato_{};
    MomentMatrix mu_potato_capped_{};
};

}  // namespace

Regimes regimes_of(const NeoclassInput& input) {
    Regimes regimes;
    regimes.banana_flag = input.trapped_fraction > 0.0;
    regimes.ps_flag = std::accumulate(input.ps_factors.begin(), input.ps_factors.end(), 0.0) != 0.0;
    // Set last because any() reads the two flags above. Both scales must be nonzero, as neoclass_k
    // divides by them.
    regimes.potato_switch = input.potato_switch && input.potato_field_scale != 0.0 &&
                            input.potato_length_scale != 0.0 && regimes.any();
    return regimes;
}

CollisionFrequencies neoclass_nu(std::span<const Species> species,
                                 const PairTable<double>& collision_time, std::size_t a,
                                 double speed, double n_grad_theta) {
    const Species& test = species[a];
    CollisionFrequencies nu;
    // The sum includes species a itself. Speed must be positive, since both it and u are divisors
    // here.
    for (std::size_t b = 0; b < species.size(); ++b) {
        const Species& field = species[b];
        const double speed_ratio = test.thermal_speed / field.thermal_speed;
        const double u = speed * speed_ratio;
        const double erf = std::erf(u);
        // Chandrasekhar's function
        const double g = (erf - 2.0 * inv_sqrtpi * u * std::exp(-u * u)) / (2.0 * u * u);
        const double rate = 0.75 / (inv_sqrtpi * collision_time(a, b));
        const double slowing_down =
            4.0 * g * (test.temperature / field.temperature + square(speed_ratio)) / speed;
        nu.nu_deflection += rate * (erf - g) / cube(speed);
        nu.nu_ps += rate * ((erf - 3.0 * g) / cube(speed) + slowing_down);
    }

    // Must follow the loop, because the response depends on the complete nu_ps. Entry j belongs to
    // harmonic j + 1, whose transit frequency is that many times higher.
    const double transit_frequency = speed * test.thermal_speed * n_grad_theta;
    for (std::size_t j = 0; j < kHarmonics; ++j) {
        nu.ps_harmonic[j] =
            harmonic_response(nu.nu_ps, static_cast<double>(j + 1) * transit_frequency);
    }
    return nu;
}

ViscosityFrequencies neoclass_k(const NeoclassInput& input, const Species& species, double speed,
                                const CollisionFrequencies& nu) {
    const Regimes regimes = regimes_of(input);
    const double squeezing = species.orbit_squeezing;
    ViscosityFrequencies k;
    if (regimes.banana_flag) {
        // The floor acts only above a trapped fraction of 0.999. The ratio of trapped to passing
        // is 1 at a fraction of 0.5 and stops at 1000 at a fraction of 1.
        const double passing = std::max(kLeastPassingFraction, 1.0 - input.trapped_fraction);
        k.k_banana =
            nu.nu_deflection * input.trapped_fraction / (std::pow(squeezing, 1.5) * passing);
    }
    if (regimes.ps_flag) {
        const double ripple = std::inner_product(input.ps_factors.begin(), input.ps_factors.end(),
                                                 nu.ps_harmonic.begin(), 0.0);
        // When collisions dominate, ripple is constant and the rate falls as 1 / nu_ps. When they
        // are rare, ripple is itself proportional to nu_ps, which cancels and leaves a plateau.
        k.k_ps = 1.5 * square(speed * species.thermal_speed) * ripple / nu.nu_ps;
    }
    if (regimes.potato_switch) {
        const double length = std::abs(input.potato_length_scale);
        const double rho_star = species.mass * species.thermal_speed /
                                std::abs(species.charge() * input.potato_field_scale * length);
        k.k_potato = kPotatoCoefficient * std::cbrt(speed * rho_star) * nu.nu_deflection /
                     std::pow(squeezing, 5.0 / 3.0);
        // Holds neither a collision frequency nor the particle's speed, so it is one constant per
        // species, whereas k_potato grows with nu_deflection.
        k.k_potato_cap = 3.0 * kPi / (64.0 * std::cbrt(2.0) * length) * species.thermal_speed *
                         std::pow(rho_star, 4.0 / 3.0);
    }
    return k;
}

std::vector<MomentMatrix> neoclass_mu(const NeoclassInput& input, std::span<const Species> species,
                                      const PairTable<double>& collision_time) {
    std::vector<MomentMatrix> viscosity_coef(species.size());
    const Regimes regimes = regimes_of(input);
    if (!regimes.any()) return viscosity_coef;

    for (std::size_t s = 0; s < species.size(); ++s) {
        SpeedIntegrals integrals(regimes);
        // Node 0 is left out: its weight vanishes with x⁴, and neoclass_nu would divide by zero
        // there.
        for (int k = 1; k <= kSpeedSteps; ++k) {
            const double speed = k * kSpeedStep;
            const CollisionFrequencies nu =
                neoclass_nu(species, collision_time, s, speed, input.n_grad_theta);
            integrals.add(speed_weights(k), neoclass_k(input, species[s], speed, nu));
        }
        const double mass_density = species[s].mass * species[s].charge_density;
        viscosity_coef[s] = truncated(mass_density * integrals.viscosity(), input.moment_order);
    }
    return viscosity_coef;
}

}  // namespace nuva
