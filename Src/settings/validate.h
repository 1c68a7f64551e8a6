// Turns away the settings with which no run can work, before they become a NaN in the solve.
#pragma once

#include "settings/settings.h"

namespace nuva {

/// Throws a Stop that names the key to change where the solve cannot work or cannot give the
/// results that the settings ask for. The G-EQDSK file changes none of its keys, so call it before
/// that file is read and before any result is written.
void validate_solve(const Settings& settings);

/// Throws a Stop that names the key to change. Call it once the G-EQDSK file, if any, has been
/// applied. The grid sizes and the boundary curve are checked where they are built.
void validate(const Settings& settings);

}  // namespace nuva
