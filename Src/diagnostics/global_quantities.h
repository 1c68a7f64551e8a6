// The numbers that describe an equilibrium as a whole. Volume integrals are per radian of toroidal
// angle, ⟨…⟩ is the volume average, and B0 is the toroidal field at `rmajor` on the edge flux.
#pragma once

#include <optional>

#include "diagnostics/contour_integrals.h"
#include "diagnostics/magnetic_output.h"
#include "geometry/shapes.h"

namespace nuva {

/// The bootstrap current of one model [A].
struct BootstrapTotal {
    double i_bs = 0.0;      ///< along the field
    double i_bs_phi = 0.0;  ///< its toroidal component
};

struct GlobalQuantities {
    double area = 0.0;           ///< of the cross-section [m²]
    double volume = 0.0;         ///< [m³]
    double curr = 0.0;           ///< toroidal current [A]
    double mass = 0.0;           ///< [kg]
    double kinetic = 0.0;        ///< ∫ ρ v² dV, without the factor 1/2 [J]
    double mean_pressure = 0.0;  ///< ⟨p⟩ [Pa]
    double b_phi_average = 0.0;  ///< over the cross-section [T]
    double bpolav = 0.0;         ///< the same for the poloidal field

    double qstar = 0.0;     ///< 2 B0 area/(rmajor μ curr)
    double epsilon = 0.0;   ///< √(area/π)/rmajor
    double nu = 0.0;        ///< betator qstar²/epsilon
    double betator = 0.0;   ///< 2μ⟨p⟩/B0²; for `broot` 4 and 5 with B0 of the axis flux
    double betapol = 0.0;   ///< 2μ⟨p⟩/⟨Bpol⟩²
    double betastar = 0.0;  ///< 2μ√⟨p²⟩/B0²
    double beta_ldx = 0.0;  ///< 2μ⟨p⟩/⟨Bpol²⟩

    // The boundary curve.
    Extent edge;
    double inv_aspect_ratio = 0.0;   ///< half its width at z = 0 over rmajor
    double shape_ellipticity = 0.0;  ///< its height over its width

    std::optional<JumpIntegrals> jump;  ///< of a smoothed transonic solve

    // One fluid only.
    BootstrapTotal sauter;
    BootstrapTotal moment;

    // Two fluids only.
    double betator_i = 0.0;
    double betator_e = 0.0;
};

/// The bootstrap totals are those of the table `magnetic.bootstrap`.
GlobalQuantities getqstar(const Equilibrium& equilibrium, const DerivedFields& fields,
                          const MagneticOutput& magnetic, Console& console);

GlobalQuantities getqstar_2f(const Equilibrium& equilibrium, const DerivedFields& fields,
                             Console& console);

}  // namespace nuva
