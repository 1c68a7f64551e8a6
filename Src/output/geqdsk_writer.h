// A one-fluid equilibrium in G-EQDSK layout, followed by the summary block. docs/output.md gives
// the sign and flux conventions. A file that would replace the `eqdsk_file` that the run read is
// drafted into `final_files`, which a run replaces only once it has succeeded, so that a run that
// fails leaves it as it was.
#pragma once

#include "base/files.h"
#include "diagnostics/global_quantities.h"

namespace nuva {

/// "eqdsk_NUVA.out": the full layout, for other programs.
void eqdskwrite3(const Equilibrium& equilibrium, const QProfile& q, const GlobalQuantities& global,
                 FileReplacement& final_files);

/// "eqdsk_NUVA_for_input.out": the reduced layout, with a short header and no limiter.
void eqdskwrite4(const Equilibrium& equilibrium, const QProfile& q, const GlobalQuantities& global,
                 FileReplacement& final_files);

}  // namespace nuva
