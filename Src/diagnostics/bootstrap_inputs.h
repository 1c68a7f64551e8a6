// What the bootstrap models need to know of one flux surface: its geometry and its plasma.
#pragma once

#include "diagnostics/flux_surfaces.h"
#include "numerics/value_and_slope.h"

namespace nuva {

/// The three integrals are (1/2π) ∮ … dl: `surf_length` times an average along the surface.
struct SurfaceGeometry {
    double surf_length = 0.0;    ///< perimeter over 2π [m]
    double b2_hat_ave = 0.0;     ///< integral of (B/Bmax)² [m]
    double b2_ave = 0.0;         ///< integral of B² [T² m]
    double bm2_ave = 0.0;        ///< integral of 1/B² [m/T²]
    double eff_trap = 0.0;       ///< effective trapped fraction, in [0, 1]
    double inv_asp_ratio = 0.0;  ///< (Rmax - Rmin)/(Rmax + Rmin)
    double boot_rcenter = 0.0;   ///< (Rmax + Rmin)/2 [m]
};

/// Densities [1/m³], pressures [Pa] and temperatures [eV]; "prim" is the derivative by ψ.
struct SurfacePlasma {
    double boot_ne = 0.0, boot_neprim = 0.0;
    double boot_pe = 0.0, boot_peprim = 0.0;
    double boot_te = 0.0, boot_teprim = 0.0;
    double boot_ni = 0.0, boot_niprim = 0.0;
    double boot_pi = 0.0, boot_piprim = 0.0;
    double boot_ti = 0.0, boot_tiprim = 0.0;
};

/// Singly charged ions and electrons that share a pressure in the ratio `pe_ov_p`. `rho` is the
/// mass density; the slopes are derivatives by ψ.
SurfacePlasma surface_plasma(const Settings& settings, ValueAndSlope rho, ValueAndSlope pressure);

struct BootstrapInputs : SurfaceGeometry, SurfacePlasma {};

/// The plasma is taken from the profiles if it is at rest. With flow, density and pressure vary
/// along a surface, and its entries stay 0 until averages are put there.
BootstrapInputs bootstrap_setup(const Profiles& profiles, const FluxSurface& surface, double bmax);

}  // namespace nuva
