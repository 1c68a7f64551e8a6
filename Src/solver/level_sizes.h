// The sizes of the levels of a grid sequence, and what each level is asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "settings/settings.h"

namespace nuva {

/// From the coarsest, which is the last size not below `n_min` in the chain n, n/2 + 1, …, up to n.
/// Stops the run if doubling does not lead back to n.
std::vector<int> level_sizes(int n, int n_min);

/// The size of the first level that the run solves, where the smoothed solver solves it. That
/// solver leaves `psi_max` as it finds it, so there the laws keep the normaliser of the first guess
/// instead of the axis flux. A transonic two-fluid run solves its one-fluid start up to
/// `inter_switch` points; a restart takes its first level from the saved set.
std::optional<int> smoothed_first_level(const Settings& settings);

/// Whether a run on a grid of `size` points per side fits into the memory of this machine.
bool grid_fits_in_memory(std::int64_t size);

/// The size nearest to n that doubling reaches from a coarsest grid of `n_min` points or more: the
/// next above if `allowed` takes it and it can be read, else the next below.
int reachable_size(int n, int n_min, const std::function<bool(std::int64_t)>& allowed);

/// The factor by which the residual sum of a level above the coarsest must fall. Such a level
/// starts close to its solution, and the finer it is the less is asked of it.
double level_eps(int size, GridType grid_type);

}  // namespace nuva
