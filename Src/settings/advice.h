// What a stop or a warning tells a run to change where several layers give the same advice: what
// relaxes a level.
#pragma once

#include <string>

#include "settings/settings.h"

namespace nuva {

/// What a run whose level diverged can change in its relaxation: the fixed factor where it relaxed
/// that level, and otherwise the switch that puts it in place of the automatic schedule. A
/// one-fluid start names the keys of its own.
std::string relaxation_advice(const Settings& settings, bool fixed_factor);

}  // namespace nuva
