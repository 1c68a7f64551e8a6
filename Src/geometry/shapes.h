// Builds the boundary of a run from its shape model, its table files or a list of points.
#pragma once

#include <span>
#include <string>

#include "geometry/boundary.h"
#include "settings/settings.h"

namespace nuva {

/// The boundary that `tri_type` selects. The analytic D shape is sampled into a table.
Boundary set_triangularity(const Settings& settings);

/// The tabulated boundary through the points (r_b, z_b) of the equilibrium file `file`, which may
/// come in any order but must surround (rmajor, 0).
Boundary plasma_shape_conversion(const std::string& file, double rmajor,
                                 std::span<const double> r_b, std::span<const double> z_b);

/// The smallest rectangle around a set of boundary points.
struct Extent {
    double r_min = 0.0;
    double r_max = 0.0;
    double z_min = 0.0;
    double z_max = 0.0;
};

/// The extent of the plasma edge, from `samples` equally spaced angles.
Extent extent_of(const Boundary& boundary, int samples);

/// The same of the edge of the domain, which of two curves is the outer one.
Extent outer_extent_of(const Boundary& boundary, int samples);

/// Half the radial extent of the plasma edge.
double get_minor_radius(const Boundary& boundary);

}  // namespace nuva
