// From the input file and the tables that it selects to the settings of a run.
#pragma once

#include <string_view>

#include "base/console.h"
#include "settings/settings.h"

namespace nuva {

/// The keys in the text of an input file and the values derived from them; no table is read.
Settings parse_settings(std::string_view text);

/// Reads `kInputFile` and its tables, and warns of combinations that are not supported. What needs
/// a flux function or the G-EQDSK file is left to the driver.
Settings read_settings(Console& console);

}  // namespace nuva
