// The fixture of the tests that need settings, a boundary and a grid, but no whole run.
#pragma once

#include "geometry/set_grid.h"
#include "geometry/shapes.h"
#include "profiles/level.h"
#include "support/examples.h"
#include "support/sandbox.h"

namespace nuva::test {

class Levels : public Sandbox {
  public:
    /// A level of n points under the settings of an example. It lasts until the next call.
    Level level_of(const std::string& example, const Keys& keys, int n) {
        prepare(example, keys);
        settings = read_settings(console);
        const Boundary boundary = set_triangularity(settings);
        settings = pack_grid(settings, boundary);
        Level level{settings, console, boundary, initial_state(settings), {}, {}};
        level.set_size(n);
        return level;
    }

    Settings settings;
};

/// A smooth flux that is 0 on the boundary and `psic` at the centre.
inline Field bowl(const Level& level) {
    return make_field(level.grid, [&](int i, int j) {
        const RadialPosition position = level.boundary.radius(level.grid, i, j);
        return level.state.psic * (1.0 - position.offset_squared() / (position.r * position.r));
    });
}

}  // namespace nuva::test
