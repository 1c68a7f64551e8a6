// The boundary conditions of the one-fluid model: they set the flux and the density at the points
// that the solver does not compute.
#pragma once

#include "profiles/level.h"

namespace nuva {

/// Applies the condition that `bc_type` selects for this level.
void bc_psi_rho0(const Level& level, Field& psi, Field& rho);

/// ψ = 0 at every exterior point: first order in the cell size.
void bc_psi_rho1(const Level& level, Field& psi, Field& rho);

/// ψ = 0 on the curve itself, through the ghost points: second order.
void bc_psi_rho3(const Level& level, Field& psi, Field& rho);

/// The flux of "psioftheta.dat": at every exterior point on a coarse level, on the curve itself
/// on a fine one.
void bc_psi_rho7(const Level& level, Field& psi, Field& rho);

/// Holds the flux at a fixed negative value from `radius_ext` outwards.
void bc_psi_rho1_bis(const Level& level, double radius_ext, Field& psi);

}  // namespace nuva
