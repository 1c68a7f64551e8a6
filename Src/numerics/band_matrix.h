// Banded linear systems that need no pivoting, as those of spline interpolation do not.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace nuva {

/// A square matrix, zero at first, with `half_width` diagonals on each side of the main one.
class BandMatrix {
  public:
    BandMatrix(std::size_t n, std::size_t half_width)
        : n_(n), half_width_(half_width), entries_(n * (2 * half_width + 1)) {}

    std::size_t size() const { return n_; }
    double& operator()(std::size_t row, std::size_t col) { return entries_[offset(row, col)]; }
    double operator()(std::size_t row, std::size_t col) const { return entries_[offset(row, col)]; }

    /// Replaces the matrix by its LU factors. False if it has no rows or a pivot is exactly zero.
    [[nodiscard]] bool banfac();

    /// Solves with those factors, in place, for `width` right-hand sides at once. `b` holds size()
    /// rows of `width` numbers.
    void banslv(std::span<double> b, std::size_t width = 1) const;

  private:
    std::size_t offset(std::size_t row, std::size_t col) const {
        return row * 2 * half_width_ + half_width_ + col;
    }
    /// The band covers the columns [band_begin(k), band_end(k)) of row k, and likewise the rows of
    /// column k.
    std::size_t band_begin(std::size_t k) const;
    std::size_t band_end(std::size_t k) const;

    std::size_t n_;
    std::size_t half_width_;
    std::vector<double> entries_;
};

}  // namespace nuva
