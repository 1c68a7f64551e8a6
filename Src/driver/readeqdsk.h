// Starts a run from an equilibrium file in G-EQDSK layout.
#pragma once

#include "base/console.h"
#include "geometry/boundary.h"
#include "settings/settings.h"

namespace nuva {

/// Takes the box, the major radius, the vacuum field and the tables of B0 and the pressure from
/// `eqdsk_file` into the settings, plots the file's flux, and returns its boundary.
Boundary readeqdsk(Settings& settings, Console& console);

}  // namespace nuva
