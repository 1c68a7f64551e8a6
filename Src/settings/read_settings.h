// From the input file and the tables that it selects to the settings of a run.
#pragma once

#include <string_view>

#include "base/console.h"
#include "settings/settings.h"

namespace nuva {

/// The keys in the text of an input file and the values derived from them; no table is read.
Settings parse_settings(std::string_view text);

/// Reads the tables that the settings select, and warns of combinations that are not supported.
/// What needs a flux function or the G-EQDSK file is left to the driver.
void read_selected_tables(Settings& settings, Console& console);

/// Reads `kInputFile` and then its tables.
Settings read_settings(Console& console);

}  // namespace nuva
