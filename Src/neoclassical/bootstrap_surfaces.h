// Gathers from a solved equilibrium all that the two bootstrap models need, surface by surface.
#pragma once

#include <vector>

#include "diagnostics/magnetic_output.h"
#include "neoclassical/toroidal_flux.h"

namespace nuva {

struct BootstrapSurface : BootstrapInputs, RadialGeometry {
    double psival = 0.0;
    double qval = 0.0;
    double jparb_ave = 0.0;  ///< ⟨J_par B⟩ [A T/m²]

    /// The share of ⟨J_par B⟩ that a current ⟨J B⟩ carries; 0 where no current flows.
    double fraction_of_current(double jb) const { return jparb_ave == 0.0 ? 0.0 : jb / jparb_ave; }
};

/// With the plasma of each surface averaged from the two-dimensional density and pressure.
/// `magnetic` must have been made with `write_all`.
std::vector<BootstrapSurface> bootstrap_setup_ave(const Equilibrium& equilibrium,
                                                  const DerivedFields& fields,
                                                  const MagneticOutput& magnetic);

/// The same, except that a plasma at rest is taken from the flux functions, which are exact for it.
std::vector<BootstrapSurface> bootstrap_surfaces(const Equilibrium& equilibrium,
                                                 const DerivedFields& fields,
                                                 const MagneticOutput& magnetic);

}  // namespace nuva
