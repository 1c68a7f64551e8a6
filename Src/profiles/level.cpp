/*
 * Rebuilds the grid first, because the ghost table is computed from it.
 */
#include "profiles/level.h"

#include "geometry/set_grid.h"

namespace nuva {

void Level::set_size(int size) {
    grid = set_grid(settings, boundary, size, console);
    ghosts = initialize_bc(settings, boundary, grid, console);
}

}  // namespace nuva
