// Small dense linear systems: Crout's LU factorisation with implicit row scaling and partial
// pivoting. Its two entries differ only in what they make of a singular matrix.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "base/console.h"

namespace nuva {

/// A square matrix, zero at first. Rows and columns count from 0.
class Matrix {
  public:
    Matrix() = default;
    explicit Matrix(std::size_t n) : n_(n), entries_(n * n) {}

    std::size_t size() const { return n_; }
    double& operator()(std::size_t row, std::size_t col) { return entries_[row * n_ + col]; }
    double operator()(std::size_t row, std::size_t col) const { return entries_[row * n_ + col]; }

  private:
    std::size_t n_ = 0;
    std::vector<double> entries_;
};

struct LuFactors {
    Matrix lu_matrix;  ///< L below the diagonal, without its ones; U on and above it
    std::vector<std::size_t> lu_pivot_rows;  ///< the row exchanged with row j at step j
    double lu_parity = 1.0;                  ///< -1 after an odd number of exchanges
};

/// Always gives factors: a row of zeros pauses the run, and a zero pivot becomes 1e-20.
LuFactors ludcmp(Matrix a, Console& console);

/// Gives nothing for a matrix with a row of zeros or a pivot that is exactly zero.
std::optional<LuFactors> u_lu_decomp(Matrix a);

/// Replaces the right-hand side, the first entries of `b`, by the solution.
void lubksb(const LuFactors& factors, std::span<double> b);

inline void u_lu_backsub(const LuFactors& factors, std::span<double> lu_rhs) {
    lubksb(factors, lu_rhs);
}

}  // namespace nuva
