// The boundary cuts through the grid between its points. Each point just outside it (a ghost point)
// is reflected through its foot on the curve to a mirror point inside, so that a boundary condition
// can continue a field along that line. Points in the thin band just inside the curve are listed
// too, with a ghost distance of 0, which pins them to the boundary value.
#pragma once

#include <array>
#include <vector>

#include "base/console.h"
#include "geometry/boundary.h"
#include "settings/settings.h"

namespace nuva {

struct GhostRow {
    enum class Kind {
        on_boundary,  ///< lies on the curve and has no mirror point
        direct,       ///< set in one pass
        coupled,      ///< its mirror value depends on other rows enough to need iteration
    };

    /// A grid point that takes part in the interpolation at the mirror point.
    struct Corner {
        Node node;
        double weight = 0.0;
    };

    Node node;
    Kind kind = Kind::on_boundary;
    /// Of the mirror cell, from its lower left; or of the mirror triangle, with a spare weight of
    /// 0.
    std::array<Corner, 4> corners{};
    double ghost_distance = 0.0;   ///< from the point to its foot
    double mirror_distance = 0.0;  ///< from the foot to the mirror point
    double psi_bound = 0.0;        ///< boundary values at the foot
    double psi_diff_bound = 0.0;

    /// A corner beyond the box counts with the boundary value.
    double mirror_value(const Field& field, double boundary_value) const {
        double sum = 0.0;
        for (const Corner& corner : corners) {
            sum += corner.weight * (field.holds(corner.node) ? field(corner.node) : boundary_value);
        }
        return sum;
    }

    /// The value at the point on the straight line through the mirror and the boundary value.
    double continued(double mirror_value, double boundary_value) const {
        return boundary_value + ghost_distance / mirror_distance * (boundary_value - mirror_value);
    }
};

/// The rows of one level, in the order of a scan of the grid.
using GhostTable = std::vector<GhostRow>;

/// True if `bc_type` sets ghost points on a level of n points, and not plain values.
bool uses_ghost_points(const Settings& settings, int n);

/// The table of a level; empty if the level needs none.
GhostTable initialize_bc(const Settings& settings, const Boundary& boundary, const Grid& grid,
                         Console& console);

/// The flux that "psioftheta.dat" prescribes in the direction of a point.
double boundary_flux(const Settings& settings, const Boundary& boundary, Point point);

/// `psi_diff` at a point: from "vphi_edge.dat", or else that of a rigid rotation with `omega_0`.
double edge_psi_diff(const Settings& settings, const Boundary& boundary, Point point);

}  // namespace nuva
