// The largest and the smallest field strength on each surface, and the trapped particles that the
// magnetic mirror between them holds.
#pragma once

#include <span>

#include "base/console.h"
#include "diagnostics/flux_surfaces.h"

namespace nuva {

struct FieldExtrema {
    double bmax = 0.0;  ///< [T]
    double boot_bmin = 0.0;
    double boot_r_of_bmin = 0.0;   ///< R of the minimum [m]
    double boot_bp_at_bmin = 0.0;  ///< poloidal field there [T]
};

FieldExtrema field_extrema(const FluxSurfaces& traced, const FluxSurface& surface,
                           Console& console);

/// The local trapped fraction √(1 - B/Bmax(ψ)); 0 inside the innermost surface and -1 beyond the
/// outermost one.
Field get_trapped(const Equilibrium& equilibrium, const DerivedFields& fields,
                  const FluxSurfaces& traced, std::span<const FieldExtrema> extrema);

}  // namespace nuva
