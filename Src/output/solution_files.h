// The files that hold the fields of a finished solve.
#pragma once

#include "diagnostics/derived_fields.h"
#include "diagnostics/equilibrium.h"
#include "output/field_plot.h"

namespace nuva {

/// The plotter for the fields of an equilibrium; its cuts run through the middle of the box.
FieldPlotter plotter_of(const Equilibrium& equilibrium);

/// The plots of the solved fields.
void plot_solution(const Equilibrium& equilibrium);

/// The plots of the derived fields, which only `write_all` asks for.
void plot_derived_fields(const Equilibrium& equilibrium, const DerivedFields& derived);

/// Replaces the restart files and the file with their size, all or none.
void write_restart_files(const Equilibrium& equilibrium, const DerivedFields& derived);

}  // namespace nuva
