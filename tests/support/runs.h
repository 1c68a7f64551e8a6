// The fixture of the tests that start from one of the examples.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "driver/run.h"
#include "support/examples.h"
#include "support/sandbox.h"

namespace nuva::test {

/// The largest |a - b| at the points inside the boundary.
inline double largest_difference(const Grid& grid, const Field& a, const Field& b) {
    double largest = 0.0;
    for_each_point(grid, [&](int i, int j) {
        if (grid.is_inside(i, j)) largest = std::max(largest, std::abs(a(i, j) - b(i, j)));
    });
    return largest;
}

class Run : public Sandbox {
  public:
    /// The road up to the magnetic axis.
    Equilibrium solve(const std::string& example, const Keys& keys = {}) {
        prepare(example, keys);
        return solve_equilibrium(console);
    }

    /// The whole road.
    Equilibrium run(const std::string& example, const Keys& keys = {}) {
        prepare(example, keys);
        return nuva::run(console);
    }
};

}  // namespace nuva::test
