// The boundary conditions of the two-fluid model, for `psi`, `big_psi`, `psi_diff` and `n_den`.
#pragma once

#include "profiles/level.h"

namespace nuva {

/// Which fields a ghost-point condition sets. The plain conditions always set all four.
enum class Unknowns { all, psi, psi_diff, n_den };

/// Applies the condition that `bc_type` selects for this level.
void bc_tf_0(const Level& level, Fields& fields, Unknowns i_opt);

// Plain conditions: at every exterior point ψ = 0 and the edge density, with `psi_diff` …
void bc_tf_1(const Level& level, Fields& fields);   ///< … 0
void bc_tf_1b(const Level& level, Fields& fields);  ///< … of the profiles' rotation at the edge
void bc_tf_21(const Level& level, Fields& fields);  ///< … as prescribed

/// Continues every field through its boundary value, with limited jumps.
void bc_tf_3(const Level& level, Fields& fields, Unknowns i_opt);

/// The same on a table of mirror triangles.
void bc_tf_tri_1(const Level& level, Fields& fields, Unknowns i_opt);

/// Continues ψ without a limit, and copies the other fields from the mirror point.
void bc_tf_13(const Level& level, Fields& fields, Unknowns i_opt);

/// Continues ψ and gives `psi_diff` its prescribed value at the ghost point itself. With `_zero`,
/// `big_psi` is `psi_diff` alone; with `_den`, the density is the edge density.
void bc_tf_1_5(const Level& level, Fields& fields, Unknowns i_opt);
void bc_tf_1_5_zero(const Level& level, Fields& fields, Unknowns i_opt);
void bc_tf_1_5_den(const Level& level, Fields& fields, Unknowns i_opt);
void bc_tf_1_5_den_zero(const Level& level, Fields& fields, Unknowns i_opt);

}  // namespace nuva
