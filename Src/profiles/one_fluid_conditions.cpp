/*
 * Sets flux and density outside the plasma, either at every exterior point or through the ghost
 * table. bc_psi_rho0 chooses by `bc_type` and by uses_ghost_points for the size of the level, and
 * the outer flux shape is applied last, over whatever the chosen condition stored. The ghost path
 * makes one pass over all rows and then lets settle_coupled_rows repeat the coupled ones.
 */
#include "profiles/one_fluid_conditions.h"

#include <cmath>

#include "base/constants.h"
#include "profiles/ghost_sweep.h"

namespace nuva {
namespace {

constexpr double kPsiExt = -0.1;

/// The farthest, in units of `psic`, that a ghost value may be from a prescribed boundary flux.
constexpr double kFluxJumpLimit = 0.4;

/// Continues ψ through its boundary value, and stores what `limit(row, value)` makes of that.
template <class Limit>
void set_ghost_points(const Level& level, Field& psi, Field& rho, SweepOrder order, Limit&& limit) {
    // Reads ψ by reference at each call, so a later row or a later sweep sees what earlier ones
    // have stored.
    const auto ghost_value = [&](const GhostRow& row) {
        return limit(row, row.continued(row.mirror_value(psi, row.psi_bound), row.psi_bound));
    };
    const double edge_density = level.profiles().dofpsi(0.0);
    // A corner that is itself a later ghost row still holds its old ψ in this pass, which is why
    // the coupled rows are settled afterwards.
    for (const GhostRow& row : level.ghosts) {
        const bool on_boundary = row.kind == GhostRow::Kind::on_boundary;
        psi(row.node) = on_boundary ? row.psi_bound : ghost_value(row);
        // A point on the curve keeps its density unless the boundary flux is prescribed.
        if (!on_boundary || prescribes_boundary_flux(level.settings.bc_type)) {
            rho(row.node) = edge_density;
        }
    }
    settle_coupled_rows(level, order, [&](const GhostRow& row, RelativeChange& change) {
        change.store(psi(row.node), ghost_value(row));
    });
}

template <class Flux>
void set_exterior(const Level& level, Field& psi, Field& rho, Flux&& flux_at) {
    const double edge_density = level.profiles().dofpsi(0.0);
    for_each_exterior_point(level.grid, [&](int i, int j) {
        psi(i, j) = flux_at(level.grid.point(i, j));
        rho(i, j) = edge_density;
    });
}

}  // namespace

void bc_psi_rho0(const Level& level, Field& psi, Field& rho) {
    const BcType type = level.settings.bc_type;
    // These types are handled before the test for unknown ones, which does not list them and would
    // report them.
    if (prescribes_boundary_flux(type)) {
        bc_psi_rho7(level, psi, rho);
    } else if (type != BcType::plain && type != BcType::mirror && type != BcType::coarse_mirror) {
        report_unknown_bc_type(level);
    } else if (uses_ghost_points(level.settings, level.n())) {
        bc_psi_rho3(level, psi, rho);
    } else {
        bc_psi_rho1(level, psi, rho);
    }
    // No key gives this shape its radius.
    if (level.settings.tri_type == Shape::outer_flux) bc_psi_rho1_bis(level, 0.0, psi);
}

void bc_psi_rho1(const Level& level, Field& psi, Field& rho) {
    set_exterior(level, psi, rho, [](Point) { return 0.0; });
}

void bc_psi_rho3(const Level& level, Field& psi, Field& rho) {
    set_ghost_points(level, psi, rho, SweepOrder::forwards,
                     [](const GhostRow&, double value) { return value; });
}

void bc_psi_rho7(const Level& level, Field& psi, Field& rho) {
    if (!uses_ghost_points(level.settings, level.n())) {
        set_exterior(level, psi, rho, [&](Point point) {
            return boundary_flux(level.settings, level.boundary, point);
        });
        return;
    }
    const double limit = kFluxJumpLimit * level.state.psic;
    set_ghost_points(
        level, psi, rho, SweepOrder::alternating, [limit](const GhostRow& row, double value) {
            // With psic = 1 the limit is 0.4; for 0.5 at the foot, a continued value of 1.2 is 0.7
            // away and is replaced by 1.0 - 0.1 = 0.9.
            const bool too_far = std::abs(std::abs(value) - std::abs(row.psi_bound)) > limit;
            return too_far ? 2.0 * row.psi_bound - std::abs(row.psi_bound - limit) : value;
        });
}

void bc_psi_rho1_bis(const Level& level, double radius_ext, Field& psi) {
    for_each_point(psi, [&](int i, int j) {
        if (level.boundary.radius(level.grid, i, j).offset_squared() >= square(radius_ext)) {
            psi(i, j) = kPsiExt;
        }
    });
}

}  // namespace nuva
