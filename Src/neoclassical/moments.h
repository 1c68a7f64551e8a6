// The algebra of the moment method. A species' parallel motion is expanded in the Laguerre
// polynomials of v²: moment 0 is its flow, moment 1 its heat flow, moment 2 the next correction.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace nuva {

inline constexpr std::size_t kMaxMoments = 3;

/// With two moments in use, the third entry, row and column are 0 throughout.
using Moments = std::array<double, kMaxMoments>;
using MomentMatrix = std::array<Moments, kMaxMoments>;  ///< [row][column]

inline Moments operator+(const Moments& a, const Moments& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline Moments operator-(const Moments& a, const Moments& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline Moments operator*(double factor, const Moments& a) {
    return {factor * a[0], factor * a[1], factor * a[2]};
}

inline MomentMatrix operator+(const MomentMatrix& a, const MomentMatrix& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline MomentMatrix operator*(double factor, const MomentMatrix& a) {
    return {factor * a[0], factor * a[1], factor * a[2]};
}
inline Moments operator*(const MomentMatrix& a, const Moments& b) {
    const auto row = [&](const Moments& r) { return r[0] * b[0] + r[1] * b[1] + r[2] * b[2]; };
    return {row(a[0]), row(a[1]), row(a[2])};
}

/// `matrix` without the moments beyond the first `moment_order`.
inline MomentMatrix truncated(MomentMatrix matrix, int moment_order) {
    for (auto k = static_cast<std::size_t>(moment_order); k < kMaxMoments; ++k) {
        matrix[k] = {};
        for (Moments& row : matrix) row[k] = 0.0;
    }
    return matrix;
}

/// One value for each ordered pair of species, or of isotopes.
template <class T>
class PairTable {
  public:
    PairTable() = default;
    explicit PairTable(std::size_t size) : size_(size), values_(size * size) {}

    std::size_t size() const { return size_; }
    T& operator()(std::size_t a, std::size_t b) { return values_[a * size_ + b]; }
    const T& operator()(std::size_t a, std::size_t b) const { return values_[a * size_ + b]; }

  private:
    std::size_t size_ = 0;
    std::vector<T> values_;
};

}  // namespace nuva
