#include "solver/level_sizes.h"

#include <algorithm>
#include <cstdint>

#include "base/constants.h"
#include "base/machine.h"
#include "base/number_form.h"
#include "base/stop.h"

namespace nuva {
namespace {

constexpr int kSmallestSize = 3;
constexpr int kNgmax = 15;

/// About what a run needs at its peak, when the derived fields exist.
constexpr double kBytesPerPoint = 300.0;

}  // namespace

std::vector<int> level_sizes(int n, int n_min) {
    if (n < kSmallestSize || n_min < kSmallestSize) {
        throw Stop(concat("n and n_min must be 3 or more, but are ", n, " and ", n_min));
    }
    std::vector<int> sizes{n};
    while (sizes.back() / 2 + 1 >= n_min) sizes.push_back(sizes.back() / 2 + 1);
    std::ranges::reverse(sizes);

    const int nn = sizes.front();
    const std::int64_t cells = std::int64_t{nn - 1} << (sizes.size() - 1);
    if (cells + 1 != n) {
        throw Stop(concat("doubling the coarsest grid of ", nn, " points does not lead to n = ", n,
                          ": choose n = ", cells + 1, " or another n_min"),
                   {"[mgrid]: n-1 must be a power of 2",
                    free_format("[mgrid}: n =", n, "and nn =", nn), free_format(cells - 1)});
    }
    if (std::ssize(sizes) > kNgmax) {
        throw Stop(concat("more than ", kNgmax, " grid levels: raise n_min or lower n"),
                   {free_format("[mgrid]: increase ngmax to at least ", sizes.size())});
    }
    if (!fits_in_memory(kBytesPerPoint * square(n))) {
        throw Stop(concat("a grid of n = ", n, " points per side does not fit into memory"),
                   {"Allocation Error"});
    }
    return sizes;
}

double level_eps(int size, GridType grid_type) {
    const double eps = size <= 33    ? 1e-7
                       : size <= 65  ? 1e-5
                       : size <= 129 ? 0.01
                       : size <= 257 ? 0.05
                                     : 0.1;
    if (grid_type == GridType::uniform) return eps;
    return eps * (size <= 65 ? 0.1 : 0.2);
}

}  // namespace nuva
