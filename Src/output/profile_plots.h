// The free functions and their derivatives against the normalised flux, one file each.
#pragma once

#include "settings/settings.h"

namespace nuva {

void psiout(const Settings& settings, const RunState& state);

}  // namespace nuva
