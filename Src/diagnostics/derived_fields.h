// The physical fields that follow from the solved flux and density, in SI units with temperatures
// in eV. They are 0 outside the boundary; a field that the model does not have stays empty.
#pragma once

#include <cmath>

#include "diagnostics/equilibrium.h"

namespace nuva {

struct DerivedFields {
    Field vx, vy, vz;     ///< velocity: radial, toroidal, vertical
    Field bx, b_phi, bz;  ///< magnetic field: radial, toroidal, vertical
    Field bpol;           ///< strength of the poloidal field
    Field p, temp, beta;
    Field cs;        ///< sound speed
    Field csp;       ///< poloidal sound speed, cs Bpol/B
    Field mtor;      ///< toroidal speed over `cs`
    Field mpol;      ///< poloidal speed over `csp`
    Field malfven2;  ///< square of the poloidal Alfvén Mach number

    /// Current density: radial, toroidal, vertical. For one fluid `j_phi` comes from the source of
    /// the Grad-Shafranov equation, for two fluids from Ampère's law.
    Field j_x, j_phi, j_z;
    Field j_par;  ///< along the field

    // One fluid only.
    Field j_phi_new;  ///< toroidal current density from Ampère's law, -Δ*ψ/(μ R)

    // Two fluids only.
    Field p_e, p_i, temp_e, temp_i, beta_e, beta_i;

    double b_squared(int i, int j) const {
        return bpol(i, j) * bpol(i, j) + b_phi(i, j) * b_phi(i, j);
    }
    double b_field(int i, int j) const { return std::sqrt(b_squared(i, j)); }
};

DerivedFields physical_var(const Equilibrium& equilibrium);
DerivedFields physical_var_tf(const Equilibrium& equilibrium);

}  // namespace nuva
