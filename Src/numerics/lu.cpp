/*
 * Factorises a square matrix into two triangular ones with row exchanges, and solves linear
 * systems with the result. Both factors share one matrix: the multipliers lie below the diagonal,
 * their own diagonal of ones is not stored, and the rest is the upper factor. ludcmp pauses for
 * each zero row and still returns factors, while u_lu_decomp returns none after a zero row or
 * pivot.
 */
#include "numerics/lu.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nuva {
namespace {

constexpr double kTinyPivot = 1e-20;

// Zero rows are counted before elimination, a zero pivot is met during it. The rows 1, 2 and 2, 4
// contain no zero row but leave a pivot of 0 in the second column.
struct Factorisation {
    LuFactors factors;
    int zero_rows = 0;
    bool zero_pivot = false;
};

double largest_in_row(const Matrix& a, std::size_t row) {
    double largest = 0.0;
    for (std::size_t col = 0; col < a.size(); ++col) {
        largest = std::max(largest, std::abs(a(row, col)));
    }
    return largest;
}

/// Takes from column j what the columns before it have already eliminated.
void reduce_column(Matrix& a, std::size_t j) {
    // Rows go from the top down, since a(k, j) must be final before a lower row uses it.
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t k = 0; k < std::min(i, j); ++k) a(i, j) -= a(i, k) * a(k, j);
    }
}

/// The row from j on with the largest scaled entry in column j; of equals, the last.
std::size_t pivot_row(const Matrix& a, std::span<const double> row_scale, std::size_t j) {
    std::size_t pivot = j;
    double best = 0.0;
    for (std::size_t i = j; i < a.size(); ++i) {
        const double scaled = row_scale[i] * std::abs(a(i, j));
        if (scaled >= best) {
            best = scaled;
            pivot = i;
        }
    }
    return pivot;
}

Factorisation factorise(Matrix matrix) {
    const std::size_t n = matrix.size();
    Factorisation result{{std::move(matrix), std::vector<std::size_t>(n)}};
    Matrix& a = result.factors.lu_matrix;

    std::vector<double> row_scale(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double largest = largest_in_row(a, i);
        if (largest == 0.0) {
            ++result.zero_rows;
        } else {
            // Scaling makes the pivot choice independent of the units of a row: 1000, 2000
            // competes just as 1, 2 does. A zero row keeps the scale 0.
            row_scale[i] = 1.0 / largest;
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        reduce_column(a, j);
        const std::size_t pivot = pivot_row(a, row_scale, j);
        result.factors.lu_pivot_rows[j] = pivot;
        if (pivot != j) {
            // Whole rows move, so the multipliers already stored stay with their row.
            for (std::size_t col = 0; col < n; ++col) std::swap(a(pivot, col), a(j, col));
            // One direction is enough, because the scale of row j is not read again.
            row_scale[pivot] = row_scale[j];
            result.factors.lu_parity = -result.factors.lu_parity;
        }
        if (a(j, j) == 0.0) {
            result.zero_pivot = true;
            // Keeps the reciprocal finite. The flag must record the zero, as the matrix no longer
            // shows it.
            a(j, j) = kTinyPivot;
        }
        const double reciprocal = 1.0 / a(j, j);
        for (std::size_t i = j + 1; i < n; ++i) a(i, j) *= reciprocal;
    }
    return result;
}

}  // namespace

LuFactors ludcmp(Matrix a, Console& console) {
    Factorisation result = factorise(std::move(a));
    for (int row = 0; row < result.zero_rows; ++row) console.pause("singular matrix.");
    return std::move(result.factors);
}

std::optional<LuFactors> u_lu_decomp(Matrix a) {
    Factorisation result = factorise(std::move(a));
    if (result.zero_rows > 0 || result.zero_pivot) return std::nullopt;
    return std::move(result.factors);
}

void lubksb(const LuFactors& factors, std::span<double> b) {
    const Matrix& a = factors.lu_matrix;
    const std::size_t n = a.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The exchanges are repeated in the order in which they were made, and b[i] has its final
        // row before the elimination uses it.
        std::swap(b[i], b[factors.lu_pivot_rows[i]]);
        for (std::size_t k = 0; k < i; ++k) b[i] -= a(i, k) * b[k];
    }
    // The upper factor is solved from the last row up, leaving the solution in b.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t k = i + 1; k < n; ++k) b[i] -= a(i, k) * b[k];
        b[i] /= a(i, i);
    }
}

}  // namespace nuva
