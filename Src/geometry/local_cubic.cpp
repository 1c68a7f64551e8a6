/*
 * Interpolates a field from up to four nodes in each direction. stencil picks the nodes around a
 * coordinate and their Lagrange weights, and the call operator sums along x within each row, then
 * across the rows.
 */
#include "geometry/local_cubic.h"

#include <algorithm>

namespace nuva {

LocalCubic::Stencil LocalCubic::stencil(std::span<const double> nodes, double x) {
    constexpr int kWidest = 4;
    const int n = static_cast<int>(nodes.size());
    // Beyond the nodes the edge value holds; the nodes must be ascending and not empty.
    x = std::clamp(x, nodes.front(), nodes.back());

    // The cell [x_c, x_c+1] that holds x, with c from 1 to n - 1.
    const auto above =
        n < 2 ? nodes.end() : std::upper_bound(nodes.begin() + 1, nodes.end() - 1, x);
    const int cell = static_cast<int>(above - nodes.begin());

    Stencil s{.size = std::min(kWidest, n)};
    // The cell sits in the middle of the stencil where there is room. With six nodes, cell 3
    // starts at node 2, cell 1 at node 1 and cell 5 at node 3.
    s.first = std::clamp(cell - 1, 1, n - s.size + 1);
    const auto node = [&](int k) { return nodes[static_cast<std::size_t>(s.first + k - 1)]; };
    for (int k = 0; k < s.size; ++k) {
        double weight = 1.0;
        for (int m = 0; m < s.size; ++m) {
            if (m != k) weight *= (x - node(m)) / (node(k) - node(m));
        }
        s.weights[static_cast<std::size_t>(k)] = weight;
    }
    return s;
}

double LocalCubic::operator()(Point point) const {
    const Stencil in_x = stencil(xs_, point.x);
    const Stencil in_z = stencil(zs_, point.z);
    double value = 0.0;
    for (int b = 0; b < in_z.size; ++b) {
        double row = 0.0;
        for (int a = 0; a < in_x.size; ++a) {
            row +=
                in_x.weights[static_cast<std::size_t>(a)] * field_(in_x.first + a, in_z.first + b);
        }
        value += in_z.weights[static_cast<std::size_t>(b)] * row;
    }
    return value;
}

}  // namespace nuva
