// Plots of a solve in progress. Each replaces the one before it.
#pragma once

#include "closure/update_rho_tf.h"
#include "profiles/level.h"

namespace nuva {

void step_output(const Level& level, const Fields& fields);

/// `diff_error` is the last change of `psi_diff`.
void step_output_tf(const Level& level, const Fields& fields, const Field& diff_error);

void plot_root_maps(const Level& level, const Fields& fields, const RootMaps& maps);

}  // namespace nuva
