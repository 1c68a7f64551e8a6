// The road of a run, from the input file in the working directory to the result files beside it.
#pragma once

#include "base/console.h"
#include "diagnostics/equilibrium.h"
#include "driver/readinput.h"

namespace nuva {

/// Sets `mir` and `miz` to the point of the largest |ψ| inside the boundary (of the largest ψ
/// under `bc_type` 7) and prints it. Stops the run if there is none, or if a one-fluid flux that is
/// 0 on the boundary has no positive maximum, since there is then no plasma.
void find_axis(Equilibrium& equilibrium, Console& console);

/// Solves, and finds the magnetic axis.
Equilibrium solve_equilibrium(const Input& input, Console& console);

/// Reads the input, and the same.
Equilibrium solve_equilibrium(Console& console);

/// Writes the fields, and computes and writes all that follows from them.
void write_results(const Equilibrium& equilibrium, Console& console);

/// Both, one after the other.
Equilibrium run(Console& console);

/// A run as a program: reports what stopped it, if anything, pauses, and returns the exit status.
int run_program(Console& console);

}  // namespace nuva
