/*
 * Solves the parallel balance by elimination. `factorise` inverts one small matrix for each
 * species and then decomposes the system for the isotope flows U, which needs those inverses.
 * `solve` finds U first, moves its friction to the right-hand side and applies the inverses again
 * to get the flows of the species. `friction_force` goes the other way, from given flows to
 * friction, and needs neither factorisation.
 */
#include "neoclassical/parallel_balance.h"

#include <utility>

namespace nuva {
namespace {

/// The inverse of the leading `order` rows and columns.
std::optional<MomentMatrix> inverse(const MomentMatrix& matrix, std::size_t order) {
    // Only the moments in use enter the block, since a zero third row would make it singular. The
    // unused entries of the result stay 0, and so do the third moments of the flows computed with
    // it.
    Matrix block(order);
    for (std::size_t k = 0; k < order; ++k) {
        for (std::size_t l = 0; l < order; ++l) block(k, l) = matrix[k][l];
    }
    const auto factors = u_lu_decomp(std::move(block));
    if (!factors) return std::nullopt;

    MomentMatrix result{};
    for (std::size_t l = 0; l < order; ++l) {
        Moments column{};
        column[l] = 1.0;
        u_lu_backsub(*factors, column);
        for (std::size_t k = 0; k < order; ++k) result[k][l] = column[k];
    }
    return result;
}

}  // namespace

std::optional<ParallelBalance> ParallelBalance::factorise(
    int moment_order, std::span<const Species> species, const Friction& friction,
    std::span<const MomentMatrix> viscosity_coef) {
    // The order matters: `isotope_flow_matrix` calls `uncoupled`, which reads a response for every
    // species.
    ParallelBalance balance(moment_order, species, friction);
    for (std::size_t s = 0; s < species.size(); ++s) {
        const MomentMatrix& test = friction.friction_test_sum[species[s].species_isotope];
        const auto response =
            inverse(species[s].charge_weight * test + -1.0 * viscosity_coef[s], balance.order_);
        if (!response) return std::nullopt;
        balance.species_response_.push_back(*response);
    }

    auto factors = u_lu_decomp(balance.isotope_flow_matrix());
    if (!factors) return std::nullopt;
    balance.isotope_factors_ = std::move(*factors);
    return balance;
}

// Column by column: what a unit flow of one isotope adds to the equations of all isotopes.
Matrix ParallelBalance::isotope_flow_matrix() const {
    // Putting u = R (r - ξ N U), with R the response, into U = Σ ξ u gives (1 + Σ ξ R ξ N) U = Σ ξ
    // R r. Each column is the left side for one unit flow. Three isotopes with two moments make a
    // 6 by 6 matrix.
    Matrix matrix(isotope_count() * order_);
    for (std::size_t column = 0; column < matrix.size(); ++column) {
        std::vector<double> unit_flow(matrix.size());
        unit_flow[column] = 1.0;
        const std::vector<double> dragged = isotope_sums(uncoupled(field_friction(unit_flow)));
        for (std::size_t r = 0; r < matrix.size(); ++r) {
            matrix(r, column) = unit_flow[r] + dragged[r];
        }
    }
    return matrix;
}

SpeciesMoments ParallelBalance::solve(SpeciesMoments rhs) const {
    // The right side of the isotope system; the back substitution turns it into U in place.
    std::vector<double> isotope_flow = isotope_sums(uncoupled(rhs));
    u_lu_backsub(isotope_factors_, isotope_flow);

    const SpeciesMoments drag = field_friction(isotope_flow);
    for (std::size_t s = 0; s < rhs.size(); ++s) rhs[s] = rhs[s] - drag[s];
    return uncoupled(std::move(rhs));
}

// Both parts carry ξ_s: the field part depends on the flows of all isotopes, the test part on the
// species' own flow.
SpeciesMoments ParallelBalance::friction_force(const SpeciesMoments& flows) const {
    SpeciesMoments force = field_friction(isotope_sums(flows));
    for (std::size_t s = 0; s < force.size(); ++s) {
        const MomentMatrix& test = friction_->friction_test_sum[species_[s].species_isotope];
        force[s] = force[s] + species_[s].charge_weight * (test * flows[s]);
    }
    return force;
}

SpeciesMoments ParallelBalance::uncoupled(SpeciesMoments rhs) const {
    for (std::size_t s = 0; s < rhs.size(); ++s) rhs[s] = species_response_[s] * rhs[s];
    return rhs;
}

// The weights ξ of an isotope add up to 1, so U is a mean: weights 0.25 and 0.75 with flows 4 and
// 8 give 7.
std::vector<double> ParallelBalance::isotope_sums(const SpeciesMoments& flows) const {
    std::vector<double> sums(isotope_count() * order_);
    for (std::size_t s = 0; s < flows.size(); ++s) {
        for (std::size_t k = 0; k < order_; ++k) {
            sums[row(species_[s].species_isotope, k)] += species_[s].charge_weight * flows[s][k];
        }
    }
    return sums;
}

SpeciesMoments ParallelBalance::field_friction(std::span<const double> isotope_flow) const {
    SpeciesMoments force(species_.size());
    for (std::size_t j = 0; j < isotope_count(); ++j) {
        Moments flow{};
        for (std::size_t k = 0; k < order_; ++k) flow[k] = isotope_flow[row(j, k)];
        for (std::size_t s = 0; s < species_.size(); ++s) {
            const Species& species = species_[s];
            const MomentMatrix& field =
                friction_->friction_field_weighted(species.species_isotope, j);
            force[s] = force[s] + species.charge_weight * (field * flow);
        }
    }
    return force;
}

}  // namespace nuva
