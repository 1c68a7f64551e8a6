// A field between its grid points from the 4 × 4 points around it, so that a kink in the field
// reaches its values no further than two cells away.
#pragma once

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "geometry/grid.h"

namespace nuva {

class LocalCubic {
  public:
    LocalCubic(const Grid& grid, Field field)
        : xs_(grid.x_coord.nodes().begin(), grid.x_coord.nodes().end()),
          zs_(grid.z_coord.nodes().begin(), grid.z_coord.nodes().end()),
          field_(std::move(field)) {}

    /// The product of the cubics in R and in z through four columns and four rows: those of the
    /// cell that holds the point and one on either side, or the four nearest at the edge of the
    /// box. Exact for every polynomial of degree three or less in R and in z, and equal to the
    /// field at its nodes. Beyond the box, the value on its edge.
    double operator()(Point point) const;

  private:
    /// Consecutive nodes along one coordinate, from `first`, with their weights at one position.
    struct Stencil {
        int first = 1;
        int size = 0;
        std::array<double, 4> weights{};
    };

    static Stencil stencil(std::span<const double> nodes, double x);

    std::vector<double> xs_;
    std::vector<double> zs_;
    Field field_;
};

}  // namespace nuva
