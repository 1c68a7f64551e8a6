// Arrays over the grid. Indices run from 1 to n, with a ring of spare entries at 0 and n + 1 so
// that every grid point has neighbours.
#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <vector>

namespace nuva {

/// Column and row of a grid point.
struct Node {
    int i = 0;
    int j = 0;

    friend bool operator==(Node, Node) = default;
};

/// One number for each grid column, or for each grid row.
class Line {
  public:
    Line() = default;
    explicit Line(int n, double value = 0.0) : values_(static_cast<std::size_t>(n) + 2, value) {}

    double& operator()(int k) { return values_[static_cast<std::size_t>(k)]; }
    double operator()(int k) const { return values_[static_cast<std::size_t>(k)]; }

    /// The entries 1 to n.
    std::span<const double> nodes() const {
        return std::span(values_).subspan(1, values_.size() - 2);
    }

  private:
    std::vector<double> values_;
};

/// One value for each grid point, stored with i fastest.
template <class T>
class GridArray {
  public:
    GridArray() = default;
    GridArray(int nx, int nz, T value = T{})
        : nx_(nx),
          nz_(nz),
          values_((static_cast<std::size_t>(nx) + 2) * (static_cast<std::size_t>(nz) + 2), value) {}

    int nx() const { return nx_; }
    int nz() const { return nz_; }
    bool empty() const { return values_.empty(); }

    /// False on the ring and beyond.
    bool holds(Node node) const {
        return node.i >= 1 && node.i <= nx_ && node.j >= 1 && node.j <= nz_;
    }

    T& operator()(int i, int j) { return values_[offset(i, j)]; }
    const T& operator()(int i, int j) const { return values_[offset(i, j)]; }
    T& operator()(Node node) { return (*this)(node.i, node.j); }
    const T& operator()(Node node) const { return (*this)(node.i, node.j); }

  private:
    std::size_t offset(int i, int j) const {
        assert(i >= 0 && i <= nx_ + 1 && j >= 0 && j <= nz_ + 1);
        return static_cast<std::size_t>(std::ptrdiff_t{j} * (nx_ + 2) + i);
    }

    int nx_ = 0;
    int nz_ = 0;
    std::vector<T> values_;
};

using Field = GridArray<double>;

/// Calls `visit(i, j)` at every point of a field or grid, row by row, leaving out the ring.
template <class Extent, class Visit>
void for_each_point(const Extent& extent, Visit&& visit) {
    for (int j = 1; j <= extent.nz(); ++j) {
        for (int i = 1; i <= extent.nx(); ++i) visit(i, j);
    }
}

/// The field whose value at (i, j) is `value(i, j)`.
template <class Extent, class Value>
Field make_field(const Extent& extent, Value&& value) {
    Field field(extent.nx(), extent.nz());
    for_each_point(extent, [&](int i, int j) { field(i, j) = value(i, j); });
    return field;
}

double largest_value(const Field& field);
bool all_finite(const Field& field);

}  // namespace nuva
