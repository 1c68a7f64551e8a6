// The balance of friction and viscosity along the field, for every moment of every species:
//
//     (ξ_s L_i - μ_s) u_s + ξ_s Σ_j N_ij U_j = r_s.
//
// Species meet only through the flows U of their isotopes. Eliminating the u leaves a system with
// one equation for each moment of each isotope, however many charge states there are.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "neoclassical/friction.h"
#include "numerics/lu.h"

namespace nuva {

/// One set of moments for each species.
using SpeciesMoments = std::vector<Moments>;

/// Refers to the species and the friction that it was made from.
class ParallelBalance {
  public:
    /// Nothing when a pivot is exactly zero. Without viscosity a flow common to all species costs
    /// nothing and the system is singular but for rounding; the currents are still determined.
    static std::optional<ParallelBalance> factorise(int moment_order,
                                                    std::span<const Species> species,
                                                    const Friction& friction,
                                                    std::span<const MomentMatrix> viscosity_coef);

    /// The flows u that answer the right-hand sides r.
    SpeciesMoments solve(SpeciesMoments rhs) const;

    /// The friction on each species when the species move with `flows`.
    SpeciesMoments friction_force(const SpeciesMoments& flows) const;

  private:
    ParallelBalance(int moment_order, std::span<const Species> species, const Friction& friction)
        : order_(static_cast<std::size_t>(moment_order)), species_(species), friction_(&friction) {}

    std::size_t isotope_count() const { return friction_->friction_test_sum.size(); }
    std::size_t row(std::size_t isotope, std::size_t moment) const {
        return isotope + isotope_count() * moment;
    }

    Matrix isotope_flow_matrix() const;
    /// The flows that would answer r if the isotope flows U were 0.
    SpeciesMoments uncoupled(SpeciesMoments rhs) const;
    /// U_j = Σ ξ u of all isotopes, in the order of `row`.
    std::vector<double> isotope_sums(const SpeciesMoments& flows) const;
    /// ξ_s Σ_j N_ij U_j, for each species s.
    SpeciesMoments field_friction(std::span<const double> isotope_flow) const;

    std::size_t order_;
    std::span<const Species> species_;
    const Friction* friction_;
    std::vector<MomentMatrix> species_response_;  ///< (ξ_s L_i - μ_s)⁻¹
    LuFactors isotope_factors_;
};

}  // namespace nuva
