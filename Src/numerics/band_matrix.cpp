/*
 * Factors a banded matrix in place and solves with the factors. After banfac has returned true,
 * the multipliers of L sit below the diagonal, its unit diagonal is implied, and U fills the rest;
 * banslv relies on that layout. As rows are never exchanged, elimination creates no entries
 * outside the band.
 */
#include "numerics/band_matrix.h"

#include <algorithm>

namespace nuva {

// Taking the minimum first keeps the unsigned difference from wrapping: row 1 with half width 3
// begins at 0.
std::size_t BandMatrix::band_begin(std::size_t k) const { return k - std::min(k, half_width_); }

std::size_t BandMatrix::band_end(std::size_t k) const { return std::min(k + half_width_ + 1, n_); }

bool BandMatrix::banfac() {
    BandMatrix& a = *this;
    for (std::size_t k = 0; k < n_; ++k) {
        if (a(k, k) == 0.0) return false;
        for (std::size_t row = k + 1; row < band_end(k); ++row) {
            a(row, k) /= a(k, k);
            for (std::size_t col = k + 1; col < band_end(k); ++col) {
                a(row, col) -= a(row, k) * a(k, col);
            }
        }
    }
    return n_ > 0;
}

void BandMatrix::banslv(std::span<double> b, std::size_t width) const {
    const BandMatrix& a = *this;
    const auto eliminate = [&](std::size_t row, std::size_t col) {
        const double factor = a(row, col);
        if (factor == 0.0) return;  // as most of a collocation band is
        for (std::size_t k = 0; k < width; ++k) b[row * width + k] -= factor * b[col * width + k];
    };
    for (std::size_t row = 0; row < n_; ++row) {
        for (std::size_t col = band_begin(row); col < row; ++col) eliminate(row, col);
    }
    // Runs upwards, since each row needs the finished solutions of the rows below it.
    for (std::size_t row = n_; row-- > 0;) {
        for (std::size_t col = band_end(row) - 1; col > row; --col) eliminate(row, col);
        const double pivot = a(row, row);
        for (double& entry : b.subspan(row * width, width)) entry /= pivot;
    }
}

}  // namespace nuva
