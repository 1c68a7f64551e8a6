// Coulomb collisions in the moment method: collision times, and the friction between isotopes after
// Hirshman and Sigmar, Nucl. Fusion 21 (1981) 1079. The friction on species s of isotope i is
//
//     ξ_s (L_i u_s + Σ_j N_ij U_j),    U_j = Σ ξ u over the species of isotope j,
//
// with a test-particle part L that acts on its own flow and a field-particle part N.
#pragma once

#include <span>
#include <vector>

#include "neoclassical/species.h"

namespace nuva {

/// The friction of one isotope on another, in units of their friction weight.
struct FrictionCoefficients {
    MomentMatrix test;
    MomentMatrix field;
};

FrictionCoefficients neoclass_mn(int moment_order, const Isotope& a, const Isotope& b);

struct Collisions {
    PairTable<double> collision_time;   ///< τ of (test species, field species) [s]
    PairTable<double> friction_weight;  ///< Σ m n/τ over the species of two isotopes [kg/m³s]
};

Collisions neoclass_tau(std::span<const Isotope> isotopes, std::span<const Species> species);

struct Friction {
    PairTable<MomentMatrix> friction_test_coef;       ///< of each pair of isotopes, normalised
    PairTable<MomentMatrix> friction_field_coef;      ///< likewise
    std::vector<MomentMatrix> friction_test_sum;      ///< L_i [kg/m³s]
    PairTable<MomentMatrix> friction_field_weighted;  ///< N_ij [kg/m³s]
};

Friction sum_friction(const NeoclassInput& input, const PairTable<double>& friction_weight);

}  // namespace nuva
