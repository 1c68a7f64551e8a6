// The last stretch of a run: from the derived fields to the flux surfaces, the global quantities
// and the G-EQDSK files.
#pragma once

#include "base/console.h"
#include "base/files.h"
#include "diagnostics/derived_fields.h"

namespace nuva {

/// A G-EQDSK file that would replace the file that the run read joins `final_files`, which renames
/// it after all the others.
void diagnose(const Equilibrium& equilibrium, const DerivedFields& fields,
              FileReplacement& final_files, Console& console);

}  // namespace nuva
