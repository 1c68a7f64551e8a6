/*
 * Computes how collisions couple the flows of the isotopes. neoclass_tau comes first: it finds a
 * collision time for each pair of species and sums m n/τ into one weight per pair of isotopes.
 * sum_friction takes those weights and scales with them the dimensionless matrices of neoclass_mn,
 * which depend only on the ratios of mass and temperature. A species points to its isotope by
 * index, so the isotopes must keep the same order in both calls.
 */
#include "neoclassical/friction.h"

#include <cmath>
#include <numbers>

#include "base/constants.h"

namespace nuva {
namespace {

// Coulomb logarithms at unit density and temperature, in 1/m³ and keV.
constexpr double kElectronLogOffset = 37.8F;
// The F suffix rounds to single precision before the value is widened, which shifts it by less
// than 1e-6; dropping the suffix would change results slightly.
constexpr double kIonLogOffset = 40.3F;

/// 1/τ_ab = this × Z_a² Z_b² n_b lnΛ / (m_a² v_a³).
constexpr double kCollisionConstant = 4.0 / 3.0 * std::numbers::inv_sqrtpi *
                                      square(square(kElementaryCharge) / kPermittivity) /
                                      (4.0 * kPi);

// The constructor sums over all species before any pair is evaluated, because the logarithm
// between ions needs the totals of both isotopes.
class CoulombLogarithm {
  public:
    CoulombLogarithm(std::size_t isotope_count, std::span<const Species> species)
        : sums_(isotope_count) {
        for (const Species& s : species) {
            // One logarithm serves each pair that involves electrons. At a density of 1e20 and 1
            // keV it is 37.8 - ln(1e10) = 14.8. If several species had negative charge, the last
            // would set it; with none it stays 0.
            if (s.species_charge < 0) {
                electron_coulomb_log_ =
                    kElectronLogOffset - std::log(std::sqrt(s.charge_density) / s.temperature);
            }
            IsotopeSums& sums = sums_[s.species_isotope];
            sums.density += s.charge_density;
            sums.charge += s.species_charge * s.charge_density;
            sums.screening += s.charge_moment() / s.temperature;
        }
    }

    /// Between ions: the Debye length of the two isotopes over their closest approach.
    double operator()(const Species& a, const Species& b) const {
        if (a.species_charge < 0 || b.species_charge < 0) return electron_coulomb_log_;
        const IsotopeSums& i = sums_[a.species_isotope];
        const IsotopeSums& j = sums_[b.species_isotope];
        // Each temperature is weighted by the mass of the other species, so equal masses give the
        // plain mean and equal temperatures give that temperature.
        const double energy = (a.mass * b.temperature + b.mass * a.temperature) / (a.mass + b.mass);
        // Charges are averaged by density over each isotope: 3 parts of charge 1 and 1 part of
        // charge 5 give 8/4 = 2.
        const double mean_charges = (i.charge / i.density) * (j.charge / j.density);
        return kIonLogOffset -
               std::log(std::sqrt(i.screening + j.screening) * mean_charges / energy);
    }

  private:
    struct IsotopeSums {
        double density = 0.0;    ///< Σ n
        double charge = 0.0;     ///< Σ Z n
        double screening = 0.0;  ///< Σ Z²n/T
    };

    // Indexed by species_isotope without a bounds check, so each index must be below the isotope
    // count.
    std::vector<IsotopeSums> sums_;
    double electron_coulomb_log_ = 0.0;
};

}  // namespace

FrictionCoefficients neoclass_mn(int moment_order, const Isotope& a, const Isotope& b) {
    const double m = a.isotope_amu / b.isotope_amu;
    const double t = a.isotope_temperature / b.isotope_temperature;
    const double x2 = m / t;  // the thermal speed of b over that of a, squared
    const double x4 = x2 * x2;
    const double y = 1.0 + x2;
    const double y3 = y * std::sqrt(y);  // y^(3/2), and so on
    const double y5 = y3 * y;
    const double y7 = y5 * y;
    const double y9 = y7 * y;

    // For equal masses and temperatures x2 = 1 and y = 2, so m00 = -2/2^1.5 = -0.707. The field
    // matrix holds +0.707 in the same place, and the two cancel for a common flow.
    const double m00 = -(1.0 + m) / y3;
    const double m01 = 1.5 * (1.0 + m) / y5;
    const double m02 = -1.875 * (1.0 + m) / y7;
    const double m11 = -(3.25 + 4.0 * x2 + 7.5 * x4) / y5;
    const double m12 = (4.3125 + 6.0 * x2 + 15.75 * x4) / y7;
    const double m22 =
        -(6.765625 + 17.0 * x2 + 57.375 * x4 + 28.0 * x4 * x2 + 21.875 * x4 * x4) / y9;
    const MomentMatrix test{{{m00, m01, m02}, {m01, m11, m12}, {m02, m12, m22}}};

    // The first column makes a common flow free of friction; the first row conserves momentum.
    const MomentMatrix field{{{-m00, -x2 * m01, -x4 * m02},
                              {-m01, 6.75 * std::sqrt(t) * x2 / y5, -14.0625 * t * x4 / y7},
                              {-m02, -14.0625 * x2 / y7, 41.015625 * t * x4 / y9}}};
    return {truncated(test, moment_order), truncated(field, moment_order)};
}

Collisions neoclass_tau(std::span<const Isotope> isotopes, std::span<const Species> species) {
    const CoulombLogarithm coulomb_log(isotopes.size(), species);
    Collisions collisions{PairTable<double>(species.size()), PairTable<double>(isotopes.size())};
    for (std::size_t s1 = 0; s1 < species.size(); ++s1) {
        for (std::size_t s2 = 0; s2 < species.size(); ++s2) {
            const Species& a = species[s1];
            const Species& b = species[s2];
            // The rate formula turned over, with Z_a taken into the square, so the test species
            // must be charged. Mass and speed come from `a` but density from `b`, so τ(s1, s2)
            // generally differs from τ(s2, s1).
            const double tau = square(a.mass / a.species_charge) * cube(a.thermal_speed) /
                               (kCollisionConstant * b.charge_moment() * coulomb_log(a, b));
            collisions.collision_time(s1, s2) = tau;
            // Adds up because several charge states can share an isotope: two states of one
            // against a single species of another put two terms into the same entry.
            collisions.friction_weight(a.species_isotope, b.species_isotope) +=
                a.mass * a.charge_density / tau;
        }
    }
    return collisions;
}

Friction sum_friction(const NeoclassInput& input, const PairTable<double>& friction_weight) {
    const std::size_t count = input.isotopes.size();
    const PairTable<MomentMatrix> zeros(count);
    Friction friction{zeros, zeros, std::vector<MomentMatrix>(count), zeros};
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < count; ++j) {
            const auto [test, field] =
                neoclass_mn(input.moment_order, input.isotopes[i], input.isotopes[j]);
            friction.friction_test_coef(i, j) = test;
            friction.friction_field_coef(i, j) = field;
            // The test part sums over all partners, j = i included, since it acts on the isotope's
            // own flow: with two isotopes, L_0 = w_00 M_00 + w_01 M_01. The field part acts on the
            // flow of j and so stays separate for each pair.
            friction.friction_test_sum[i] =
                friction.friction_test_sum[i] + friction_weight(i, j) * test;
            friction.friction_field_weighted(i, j) = friction_weight(i, j) * field;
        }
    }
    return friction;
}

}  // namespace nuva
