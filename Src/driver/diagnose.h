// The last stretch of a run: from the derived fields to the flux surfaces, the global quantities
// and the G-EQDSK files.
#pragma once

#include "base/console.h"
#include "diagnostics/derived_fields.h"

namespace nuva {

void diagnose(const Equilibrium& equilibrium, const DerivedFields& fields, Console& console);

}  // namespace nuva
