// Everything that a run reads before it solves.
#pragma once

#include "base/console.h"
#include "geometry/boundary.h"
#include "settings/settings.h"

namespace nuva {

struct Input {
    Settings settings;
    Boundary boundary;
};

/// Reads the input file, its tables and the G-EQDSK file, and builds the boundary.
Input readinput(Console& console);

/// True if both Mach numbers are 0 at every flux.
bool check_flow(const Settings& settings);

}  // namespace nuva
