// The road of a run, from the input file in the working directory to the result files beside it.
#pragma once

#include "base/console.h"
#include "diagnostics/equilibrium.h"

namespace nuva {

/// Reads the input, solves, and finds the magnetic axis.
Equilibrium solve_equilibrium(Console& console);

/// Writes the fields, and computes and writes all that follows from them.
void write_results(const Equilibrium& equilibrium, Console& console);

/// Both, one after the other.
Equilibrium run(Console& console);

/// A run as a program: reports what stopped it, if anything, pauses, and returns the exit status.
int run_program(Console& console);

}  // namespace nuva
