// The poloidal field on either side of a smoothed density step. Its jump is the sheet current that
// the step carries.
#pragma once

#include "base/console.h"
#include "diagnostics/equilibrium.h"

namespace nuva {

struct ContourIntegral {
    double psival = 0.0;  ///< flux of the contour
    double length = 0.0;  ///< ∮ dl [m]
    double bpint = 0.0;   ///< ∮ Bpol dl [T m]
};

struct JumpIntegrals {
    ContourIntegral inner;
    ContourIntegral outer;
};

/// Integrates along the two contours that lie two Gaussian widths from `psi_degen`. Without a
/// smoothed solve, or where a contour misses the plasma, an integral is left at 0.
JumpIntegrals j_jump(const Equilibrium& equilibrium, const Field& bpol, Console& console);

/// Stops the run unless both contours were found about the step of a smoothed solve, as the
/// averages along them that a one-fluid run reports need.
void require_jump_contours(const JumpIntegrals& jump, const RunState& state);

}  // namespace nuva
