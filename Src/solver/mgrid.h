// The solve of a run: a sequence of grids from coarse to fine, each starting from the solution of
// the one before it.
#pragma once

#include "diagnostics/equilibrium.h"
#include "solver/iteration.h"

namespace nuva {

/// Solves one level with the solver that the model and `jump_option` select, if any.
Convergence ngs_solve_wrapper(Level& level, Fields& fields, const SolveControl& control,
                              ResidualHistory& history);

/// What the sequences of one run share.
struct GridSequence {
    ResidualHistory history;
    double level_orp = -1.0;  ///< once a fine level has set it, every later level gets it

    /// Takes `level` and `fields` up to `n` points. A two-fluid sequence starts from those of the
    /// `fields` that are not empty, which must have the size of its coarsest level.
    void mgrid(Level& level, Fields& fields);

    // Of the last level.
    SolveControl control{};
    Convergence convergence{};
};

/// The whole solve; a two-fluid one starts from a one-fluid equilibrium. Says on standard error if
/// the result has not converged. The axis of the result is still to be found.
Equilibrium mgrid_wrapper(const Settings& input, const Boundary& boundary, Console& console);

}  // namespace nuva
