/*
 * Sets the two-fluid fields outside the plasma by one of two paths. On a coarse level set_exterior
 * writes fixed values at every exterior point; on a fine one set_ghost_points drives a RowSetter
 * over the ghost table and then repeats the coupled rows. The named conditions differ only in the
 * GhostCondition or the `psi_diff` function they pass on, and bc_tf_0 finds the right one in
 * kDispatch. Throughout, ψ is 0 on the curve and `big_psi` is `psi_diff` plus ψ, unless a
 * condition drops the ψ part.
 */
#include "profiles/two_fluid_conditions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "profiles/ghost_sweep.h"

namespace nuva {
namespace {

/// A field may jump between a ghost point and its mirror point by 2 kGradRatio0/n of its scale.
constexpr double kGradRatio0 = 20.0;

/// How a ghost point gets a field's value.
enum class Rule {
    // On the far side of the boundary value, so the boundary condition holds at the foot and not
    // at the grid point.
    continued,  ///< on the line through the mirror value and the boundary value
    pinned,     ///< the boundary value
    // Equal values at the ghost and the mirror point leave no slope across the curve.
    copied,     ///< the mirror value
};

// The defaults are the condition of bc_tf_3; every other one names just the members in which it
// departs from them.
struct GhostCondition {
    bool limit_psi = true;
    Rule psi_diff = Rule::continued;
    bool big_psi_holds_psi = true;
    Rule n_den = Rule::continued;
    double density_floor = 0.01;  ///< of the edge density
    bool triangles = false;       ///< sweeps renew the density; the curve's own points may flow
};

/// Sets the fields at one row after another.
class RowSetter {
  public:
    // The limits and the edge density are fixed here from the run state, so a setter serves one
    // application of a condition and must not outlive a change of `psic` or `big_psic`. With 100
    // points per side and `psic` = 1, the ψ limit is 2 · 20/100 = 0.4, and it halves when the grid
    // is refined to 200.
    RowSetter(const Level& level, Fields& fields, const GhostCondition& condition)
        : level_(level),
          fields_(fields),
          condition_(condition),
          edge_density_(level.profiles().dofpsi(0.0) / level.settings.mass),
          psi_limit_(2.0 * kGradRatio0 / level.n() * level.state.psic),
          diff_limit_(2.0 * kGradRatio0 / level.n() *
                      std::abs(level.state.big_psic - level.state.psic)) {}

    void set_on_boundary(const GhostRow& row) {
        fields_.psi(row.node) = 0.0;
        // With ψ = 0 here, `big_psi` equals the boundary value of `psi_diff`.
        fields_.big_psi(row.node) = condition_.triangles ? row.psi_diff_bound : 0.0;
        fields_.n_den(row.node) = edge_density_;
    }

    void set_psi(const GhostRow& row, RelativeChange& change) {
        // A corner beyond the box counts as 0, the value of ψ on the curve.
        const double mirror = row.mirror_value(fields_.psi, 0.0);
        change.store(fields_.psi(row.node), condition_.limit_psi
                                                ? limited_continuation(row, mirror, 0.0, psi_limit_)
                                                : row.continued(mirror, 0.0));
    }

    void set_big_psi(const GhostRow& row, RelativeChange& change) {
        // Takes the ψ that this row holds now, so set_psi must run first when both are renewed.
        // For ψ = -0.05 and a `psi_diff` of 0.2, `big_psi` becomes 0.15, or 0.2 if it leaves ψ
        // out.
        const double psi = condition_.big_psi_holds_psi ? fields_.psi(row.node) : 0.0;
        // The pinned rule is the one that also stores `psi_diff` at the ghost point; the others
        // set `big_psi` alone. Neither the pinned nor the copied value is entered in `change`, so
        // they have no say in when the sweeps end.
        if (condition_.psi_diff == Rule::pinned) {
            fields_.psi_diff(row.node) = pinned_psi_diff(row);
            fields_.big_psi(row.node) = fields_.psi_diff(row.node) + psi;
            return;
        }
        const double mirror = row.mirror_value(fields_.psi_diff, 0.0);
        if (condition_.psi_diff == Rule::copied) {
            fields_.big_psi(row.node) = mirror + psi;
        } else {
            change.store(fields_.big_psi(row.node),
                         limited_continuation(row, mirror, row.psi_diff_bound, diff_limit_) + psi);
        }
    }

    void set_n_den(const GhostRow& row) {
        const double mirror = row.mirror_value(fields_.n_den, edge_density_);
        double& n_den = fields_.n_den(row.node);
        switch (condition_.n_den) {
            case Rule::pinned: n_den = edge_density_; break;
            case Rule::copied: n_den = mirror; break;
            case Rule::continued:
                // The line can fall below zero where the density is steep: with an edge density of
                // 1, a mirror value of 3 and a distance ratio of 0.8 it gives 1 - 0.8 · 2 = -0.6,
                // which the floor raises to 0.01.
                n_den = std::max(row.continued(mirror, edge_density_),
                                 condition_.density_floor * edge_density_);
        }
    }

  private:
    static double within(double value, double centre, double limit) {
        return std::min(std::max(value, centre - limit), centre + limit);
    }

    /// At most `limit` from the mirror value, but at least as far as the boundary value.
    static double limited_continuation(const GhostRow& row, double mirror, double boundary_value,
                                       double limit) {
        // With a limit of 0.4, a boundary value of 0 and a distance ratio of 0.8, a mirror value
        // of 0.3 continues to -0.24 and is held at 0.3 - 0.4 = -0.1. A mirror value of 0.5 is
        // already too far from the boundary value, which is then used itself. At a difference of
        // exactly 0.4 both branches give the boundary value, so there is no step between them.
        if (std::abs(mirror - boundary_value) > limit) return boundary_value;
        return within(row.continued(mirror, boundary_value), mirror, limit);
    }

    /// The prescribed value, limited against the lower left corner of the mirror cell.
    double pinned_psi_diff(const GhostRow& row) const {
        const double prescribed =
            edge_psi_diff(level_.settings, level_.boundary, level_.grid.point(row.node));
        const Node corner = row.corners[0].node;
        // Beyond the box there is no neighbour to compare with, so the prescribed value stands
        // unlimited.
        if (!fields_.psi_diff.holds(corner)) return prescribed;
        return within(prescribed, fields_.psi_diff(corner), diff_limit_);
    }

    const Level& level_;
    Fields& fields_;
    GhostCondition condition_;
    double edge_density_;
    double psi_limit_;
    double diff_limit_;
};

// `i_opt` selects what is set at the ghost points; rows on the curve get their ψ, `big_psi` and
// density whatever it says.
void set_ghost_points(const Level& level, Fields& fields, Unknowns i_opt,
                      const GhostCondition& condition) {
    const auto wanted = [i_opt](Unknowns field) {
        return i_opt == Unknowns::all || i_opt == field;
    };
    RowSetter setter(level, fields, condition);
    // ψ goes first because set_big_psi adds the ψ of the same row.
    const auto set_fluxes = [&](const GhostRow& row, RelativeChange& change) {
        if (wanted(Unknowns::psi)) setter.set_psi(row, change);
        if (wanted(Unknowns::psi_diff)) setter.set_big_psi(row, change);
    };

    // Only there because the setters need somewhere to record their changes; the result is not
    // read.
    RelativeChange first_pass;
    for (const GhostRow& row : level.ghosts) {
        if (row.kind == GhostRow::Kind::on_boundary) {
            setter.set_on_boundary(row);
            continue;
        }
        set_fluxes(row, first_pass);
        if (wanted(Unknowns::n_den)) setter.set_n_den(row);
    }
    // The coupled rows are repeated only when ψ is among the fields asked for; `psi_diff` or the
    // density alone gets the single pass.
    if (!wanted(Unknowns::psi)) return;

    settle_coupled_rows(level, SweepOrder::forwards,
                        [&](const GhostRow& row, RelativeChange& change) {
                            set_fluxes(row, change);
                            // Without triangles the density keeps its value from the first pass.
                            if (condition.triangles && wanted(Unknowns::n_den))
                                setter.set_n_den(row);
                        });
}

template <class PsiDiff>
void set_exterior(const Level& level, Fields& fields, PsiDiff&& psi_diff_at) {
    const double edge_density = level.profiles().dofpsi(0.0) / level.settings.mass;
    for_each_exterior_point(level.grid, [&](int i, int j) {
        fields.psi(i, j) = 0.0;
        // Both get the same value because ψ is 0 at these points.
        fields.big_psi(i, j) = fields.psi_diff(i, j) = psi_diff_at(level.grid.point(i, j));
        fields.n_den(i, j) = edge_density;
    });
}

// A null `coarse` means that nothing is set on a level without ghost points. A null `fine` is
// called without a test, so uses_ghost_points must be false on every level for such a type.
struct Dispatch {
    BcType type;
    void (*coarse)(const Level&, Fields&);
    void (*fine)(const Level&, Fields&, Unknowns);
};

// A type that is missing from this table is reported as unknown, so a new one needs an entry here.
constexpr auto kDispatch = std::to_array<Dispatch>({
    {BcType::plain, bc_tf_1, nullptr},
    {BcType::mirror, nullptr, bc_tf_3},
    {BcType::coarse_mirror, bc_tf_1, bc_tf_3},
    {BcType::plain_rotating, bc_tf_1b, nullptr},
    {BcType::coarse_mirror_rotating, bc_tf_1b, bc_tf_3},
    {BcType::plain_edge_flow, bc_tf_21, nullptr},
    {BcType::mirror_edge_flow, nullptr, bc_tf_3},
    {BcType::coarse_mirror_edge_flow, bc_tf_21, bc_tf_3},
    {BcType::coarse_limited, bc_tf_21, bc_tf_1_5},
    {BcType::coarse_limited_zero, bc_tf_21, bc_tf_1_5_zero},
    {BcType::coarse_limited_den, bc_tf_21, bc_tf_1_5_den},
    {BcType::coarse_limited_den_zero, bc_tf_21, bc_tf_1_5_den_zero},
    {BcType::triangle, nullptr, bc_tf_tri_1},
    {BcType::coarse_triangle, bc_tf_21, bc_tf_tri_1},
    {BcType::inner_triangle, nullptr, bc_tf_tri_1},
    {BcType::coarse_inner_triangle, bc_tf_21, bc_tf_tri_1},
});

}  // namespace

void bc_tf_0(const Level& level, Fields& fields, Unknowns i_opt) {
    const auto* const entry = std::ranges::find(kDispatch, level.settings.bc_type, &Dispatch::type);
    if (entry == kDispatch.end()) {
        report_unknown_bc_type(level);
        level.console.pause();
    } else if (uses_ghost_points(level.settings, level.n())) {
        entry->fine(level, fields, i_opt);
    } else if (entry->coarse != nullptr) {
        entry->coarse(level, fields);
    }
}

void bc_tf_1(const Level& level, Fields& fields) {
    set_exterior(level, fields, [](Point) { return 0.0; });
}

void bc_tf_1b(const Level& level, Fields& fields) {
    // The edge rotation is the same for all points, so it is evaluated once before the scan; only
    // x² varies, and doubling x gives four times the `psi_diff`.
    const double factor =
        level.settings.mass / level.settings.ev * level.profiles().omegaofpsi(0.0);
    set_exterior(level, fields, [factor](Point point) { return factor * square(point.x); });
}

void bc_tf_21(const Level& level, Fields& fields) {
    set_exterior(level, fields,
                 [&](Point point) { return edge_psi_diff(level.settings, level.boundary, point); });
}

void bc_tf_3(const Level& level, Fields& fields, Unknowns i_opt) {
    set_ghost_points(level, fields, i_opt, {});
}

void bc_tf_tri_1(const Level& level, Fields& fields, Unknowns i_opt) {
    // Designated members must keep the order of their declaration. The floor is five times the
    // usual one.
    set_ghost_points(level, fields, i_opt, {.density_floor = 0.05, .triangles = true});
}

void bc_tf_13(const Level& level, Fields& fields, Unknowns i_opt) {
    set_ghost_points(level, fields, i_opt,
                     {.limit_psi = false, .psi_diff = Rule::copied, .n_den = Rule::copied});
}

void bc_tf_1_5(const Level& level, Fields& fields, Unknowns i_opt) {
    set_ghost_points(level, fields, i_opt, {.psi_diff = Rule::pinned});
}

void bc_tf_1_5_zero(const Level& level, Fields& fields, Unknowns i_opt) {
    // Only `big_psi` loses its ψ part; ψ itself is still continued at the ghost points.
    set_ghost_points(level, fields, i_opt, {.psi_diff = Rule::pinned, .big_psi_holds_psi = false});
}

void bc_tf_1_5_den(const Level& level, Fields& fields, Unknowns i_opt) {
    set_ghost_points(level, fields, i_opt, {.psi_diff = Rule::pinned, .n_den = Rule::pinned});
}

void bc_tf_1_5_den_zero(const Level& level, Fields& fields, Unknowns i_opt) {
    set_ghost_points(level, fields, i_opt,
                     {.psi_diff = Rule::pinned, .big_psi_holds_psi = false, .n_den = Rule::pinned});
}

}  // namespace nuva
