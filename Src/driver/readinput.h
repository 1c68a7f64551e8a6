// Everything that a run reads before it solves.
#pragma once

#include <string>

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

/// Where the smoothed solver solves the first level, what that does to the laws and which keys
/// change it; otherwise empty. The input warns of it, and a stop of such a run repeats it.
std::string smoothed_first_level_note(const Settings& settings);

/// True if both Mach numbers are 0 at every flux.
bool check_flow(const Settings& settings);

}  // namespace nuva
