// A report on the up-down symmetry of a field, for use when debugging.
#pragma once

#include <string_view>

#include "base/console.h"
#include "base/field.h"

namespace nuva {

void symmetric(const Field& q, std::string_view name, Console& console);

}  // namespace nuva
