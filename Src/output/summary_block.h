// The chief results as they stand at the end of a G-EQDSK file: normalised by the major radius and
// the vacuum field, and beside that in SI units.
#pragma once

#include "base/files.h"
#include "diagnostics/global_quantities.h"

namespace nuva {

enum class Banner { without, with };

void outmksa(OutputFile& file, const Equilibrium& equilibrium, const QProfile& q,
             const GlobalQuantities& global, Banner banner = Banner::without);

}  // namespace nuva
