// What a run takes from an equilibrium file in G-EQDSK layout, under the format's own names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/field.h"

namespace nuva {

struct Geqdsk {
    int nw = 0;           ///< grid points in R, and points of each profile
    int nh = 0;           ///< grid points in z
    double rdim = 0.0;    ///< width of the box [m]
    double zdim = 0.0;    ///< height of the box [m]
    double rcentr = 0.0;  ///< major radius [m]
    double bcentr = 0.0;  ///< vacuum toroidal field at `rcentr` [T]

    // At equal steps of the flux, from the axis to the boundary.
    std::vector<double> fpol;  ///< F = R Bφ [T m]
    std::vector<double> pres;  ///< pressure [Pa]

    Field psirz;  ///< poloidal flux on the nw × nh grid

    std::vector<double> rbbbs;  ///< boundary points [m]; never empty
    std::vector<double> zbbbs;
    std::vector<double> rlim;  ///< limiter points [m]; none in the reduced layout
    std::vector<double> zlim;
};

/// Reads the full or the reduced layout by column widths. `file` names the text in a Stop.
Geqdsk parse_geqdsk(std::string_view text, const std::string& file);

}  // namespace nuva
