// The files that hold the fields of a finished solve.
#pragma once

#include "base/files.h"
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

/// Writes the drafts of the restart files and of the file with their size into `files`, whose
/// commit replaces the old set, all or none.
void write_restart_files(FileReplacement& files, const Equilibrium& equilibrium,
                         const DerivedFields& derived);

}  // namespace nuva
