/*
 * Reduces a field to one answer over its grid points, without the ring.
 */
#include "base/field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nuva {

double largest_value(const Field& field) {
    double largest = std::numeric_limits<double>::lowest();
    // A NaN compares false and is passed over here; all_finite is what detects it.
    for_each_point(field, [&](int i, int j) { largest = std::max(largest, field(i, j)); });
    return largest;
}

bool all_finite(const Field& field) {
    bool finite = true;
    for_each_point(field, [&](int i, int j) { finite = finite && std::isfinite(field(i, j)); });
    return finite;
}

}  // namespace nuva
