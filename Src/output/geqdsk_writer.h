// A one-fluid equilibrium in G-EQDSK layout, followed by the summary block. docs/output.md gives
// the sign and flux conventions.
#pragma once

#include "diagnostics/global_quantities.h"

namespace nuva {

/// "eqdsk_NUVA.out": the full layout, for other programs.
void eqdskwrite3(const Equilibrium& equilibrium, const QProfile& q, const GlobalQuantities& global);

/// "eqdsk_NUVA_for_input.out": the reduced layout, with a short header and no limiter.
void eqdskwrite4(const Equilibrium& equilibrium, const QProfile& q, const GlobalQuantities& global);

}  // namespace nuva
