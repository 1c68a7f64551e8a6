#include "solver/level_sizes.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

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

/// n, n/2 + 1, … down to the last size not below `n_min`, coarsest first.
std::vector<int> halving_chain(int n, int n_min) {
    const int smallest = std::max(n_min, kSmallestSize);
    std::vector<int> sizes{n};
    while (sizes.back() / 2 + 1 >= smallest) sizes.push_back(sizes.back() / 2 + 1);
    std::ranges::reverse(sizes);
    return sizes;
}

/// The finest size of `levels` levels that start from `coarsest` points.
std::int64_t doubled(std::int64_t coarsest, std::size_t levels) {
    return ((coarsest - 1) << (levels - 1)) + 1;
}

}  // namespace

bool grid_fits_in_memory(std::int64_t size) {
    return fits_in_memory(kBytesPerPoint * square(static_cast<double>(size)));
}

int reachable_size(int n, int n_min, const std::function<bool(std::int64_t)>& allowed) {
    const std::vector<int> sizes = halving_chain(n, n_min);
    const int nn = sizes.front();
    const std::int64_t above = doubled(nn, sizes.size());
    if (above <= std::numeric_limits<int>::max() && allowed(above)) return static_cast<int>(above);
    if (sizes.size() == 1) return n;
    // A coarsest grid of one point fewer, or one level fewer if that grid would be too small.
    const std::int64_t below =
        nn - 1 >= n_min ? doubled(nn - 1, sizes.size()) : doubled(nn, sizes.size() - 1);
    return static_cast<int>(below);
}

std::vector<int> level_sizes(int n, int n_min) {
    if (n < kSmallestSize || n_min < kSmallestSize) {
        throw Stop(concat("n and n_min must be 3 or more, but are ", n, " and ", n_min));
    }
    std::vector<int> sizes = halving_chain(n, n_min);
    if (std::ssize(sizes) > kNgmax) {
        throw Stop(concat("more than ", kNgmax, " grid levels: raise n_min or lower n"),
                   {free_format("[mgrid]: increase ngmax to at least ", sizes.size())});
    }
    if (!grid_fits_in_memory(n)) {
        throw Stop(concat("a grid of n = ", n, " points per side does not fit into memory"),
                   {"Allocation Error"});
    }

    const int nn = sizes.front();
    const std::int64_t cells = doubled(nn, sizes.size()) - 1;
    if (cells + 1 != n) {
        throw Stop(concat("doubling the coarsest grid of ", nn, " points does not lead to n = ", n,
                          ": choose n = ", reachable_size(n, n_min, grid_fits_in_memory),
                          " or another n_min"),
                   {"[mgrid]: n-1 must be a power of 2",
                    free_format("[mgrid}: n =", n, "and nn =", nn), free_format(cells - 1)});
    }
    return sizes;
}

std::optional<int> smoothed_first_level(const Settings& settings) {
    const int finest = settings.two_fluid() ? settings.inter_switch : settings.n;
    // Sizes that do not double up to the finest stop the run before any level is solved.
    if (settings.restart || finest < kSmallestSize || settings.n_min < kSmallestSize) {
        return std::nullopt;
    }
    const std::vector<int> sizes = halving_chain(finest, settings.n_min);
    const int first = sizes.front();
    if (doubled(first, sizes.size()) != finest || !settings.smooths_level(first)) {
        return std::nullopt;
    }
    return first;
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
