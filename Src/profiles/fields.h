// The unknowns of a run on one grid.
#pragma once

#include "base/field.h"

namespace nuva {

struct Fields {
    Field psi;       ///< poloidal flux per radian [T m²]: 0 on the boundary, positive inside
    Field rho;       ///< mass density [kg/m³]
    Field residual;  ///< residual of the flux equation

    // Empty in a one-fluid run.
    Field n_den;     ///< number density [1/m³]
    Field psi_diff;  ///< big_psi - psi
    Field big_psi;   ///< ion flux function
};

}  // namespace nuva
