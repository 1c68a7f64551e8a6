// The radial coordinate of the moment method: ρ = a √(Φ/Φ_edge), where Φ is the toroidal flux
// inside a surface and a is the minor radius `a_elps`.
#pragma once

#include <vector>

#include "diagnostics/surface_average.h"

namespace nuva {

/// The tables hold the axis, then the surfaces, then the edge.
struct ToroidalFlux {
    std::vector<double> boot_tor_flux;  ///< Φ [Wb]
    std::vector<double> boot_tor_rho;   ///< ρ [m]; 0 where Φ/Φ_edge is not a positive number
    ProfileFit bscoef_tor_rho;          ///< ρ(ψ)
};

/// Sums Bφ over the grid points inside each surface.
ToroidalFlux get_toroidal_flux(const Equilibrium& equilibrium, const Field& b_phi,
                               const FluxSurfaces& traced);

/// The geometry of one surface as the moment method sees it: what depends on the radial
/// coordinate, and the field strength, all averaged with one weight.
struct RadialGeometry {
    double rho_prim = 0.0;         ///< dρ/dψ
    double rho_sec = 0.0;          ///< d²ρ/dψ²
    double boot_fhat = 0.0;        ///< rmajor ⟨Bφ⟩ dρ/dψ
    double boot_grho_ov_b2 = 0.0;  ///< ⟨|∇ρ|²/B²⟩ [1/T²]
    double b2_avg = 0.0;           ///< ⟨B²⟩ [T²]
    double inv_b2_avg = 0.0;       ///< ⟨1/B²⟩ [1/T²]
};

/// For the surface with the flux `psival`.
RadialGeometry averages_neoclass(const SurfaceAverage& average, double psival,
                                 const ToroidalFlux& toroidal, double rmajor);

}  // namespace nuva
