// The value of a function of one variable together with its derivative. The arithmetic applies the
// rules of differentiation, so a formula written with these numbers also yields its derivative.
#pragma once

#include <cmath>

namespace nuva {

struct ValueAndSlope {
    double value = 0.0;
    double slope = 0.0;
};

inline bool is_zero(ValueAndSlope a) { return a.value == 0.0 && a.slope == 0.0; }

inline ValueAndSlope operator+(ValueAndSlope a, ValueAndSlope b) {
    return {a.value + b.value, a.slope + b.slope};
}
inline ValueAndSlope operator+(double a, ValueAndSlope b) { return {a + b.value, b.slope}; }

inline ValueAndSlope operator-(ValueAndSlope a, ValueAndSlope b) {
    return {a.value - b.value, a.slope - b.slope};
}
inline ValueAndSlope operator-(double a, ValueAndSlope b) { return {a - b.value, -b.slope}; }

inline ValueAndSlope operator*(ValueAndSlope a, ValueAndSlope b) {
    return {a.value * b.value, a.slope * b.value + a.value * b.slope};
}
inline ValueAndSlope operator*(double a, ValueAndSlope b) { return {a * b.value, a * b.slope}; }

inline ValueAndSlope operator/(ValueAndSlope a, ValueAndSlope b) {
    const double ratio = a.value / b.value;
    return {ratio, (a.slope - ratio * b.slope) / b.value};
}
inline ValueAndSlope operator/(ValueAndSlope a, double b) { return {a.value / b, a.slope / b}; }

/// The slope is taken as 0 where the root is 0.
inline ValueAndSlope square_root(ValueAndSlope a) {
    const double root = std::sqrt(a.value);
    return {root, root > 0.0 ? 0.5 * a.slope / root : 0.0};
}

inline ValueAndSlope power(ValueAndSlope base, double exponent) {
    const double value = std::pow(base.value, exponent);
    return {value, exponent * value * (base.slope / base.value)};
}

}  // namespace nuva
