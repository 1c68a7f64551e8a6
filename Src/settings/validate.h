// Turns away the settings with which no run can work, before they become a NaN in the solve.
#pragma once

#include "settings/settings.h"

namespace nuva {

/// Throws a Stop that names the key to change. Call it once the G-EQDSK file, if any, has been
/// applied. The grid sizes and the boundary curve are checked where they are built.
void validate(const Settings& settings);

}  // namespace nuva
