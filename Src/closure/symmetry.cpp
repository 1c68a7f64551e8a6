/*
 * Prints the largest difference between a field and its up-down mirror image; the test is exact,
 * so rounding differences count.
 */
#include "closure/symmetry.h"

#include <algorithm>
#include <cmath>

namespace nuva {

void symmetric(const Field& q, std::string_view name, Console& console) {
    double difference = 0.0;
    for_each_point(q, [&](int i, int j) {
        // With nz = 5, row 2 pairs with row 4.
        difference = std::max(difference, std::abs(q(i, j) - q(i, q.nz() + 1 - j)));
    });
    if (difference > 0.0) {
        console.print(name, " is NOT symmetric, Max | Difference | = ", difference);
    } else {
        console.print(name, " is symmetric");
    }
}

}  // namespace nuva
