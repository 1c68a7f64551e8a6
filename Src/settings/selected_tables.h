// The tables that the settings select. Once these readers have run, a table switch is set only if
// its table has been read.
#pragma once

#include "settings/settings.h"

namespace nuva {

/// The boundary flux or the boundary value of `psi_diff`, as `bc_type` needs them.
void read_numerical_bc(Settings& settings);

/// The cell widths of the tabulated grid.
void read_grid(Settings& settings);

/// The profile tables, each on its own abscissae.
void read_numerical(Settings& settings);

/// The pressure, field and Mach tables, all with as many rows as "p_iso.dat".
void read_numerical_super(Settings& settings);

}  // namespace nuva
