/*
 * Places the knots of a spline and evaluates it on one knot interval. For n points dbsnak makes n
 * + order knots, the first and the last of them repeated order times. bsplvb builds the B-splines
 * up from order 1, and dbsdca differentiates the coefficients before it weighs B-splines of the
 * lower order with them. Both trust `left`, so the caller must have found it for an x that the
 * knots hold.
 */
#include "numerics/knots.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/console.h"
#include "base/number_form.h"
#include "base/stop.h"

namespace nuva {
namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();

/// One or two roundings above x, whatever its sign.
double just_above(double x) {
    // At x = 0 the first term adds nothing and nextafter makes the step. Without it a table ending
    // at 0 would not hold its last abscissa.
    return std::max(x + kEps * std::abs(x), std::nextafter(x, std::numeric_limits<double>::max()));
}

void check_order(int kxord, std::ptrdiff_t nx) {
    if (kxord < 0 || kxord > nx) {
        throw Stop(concat("a spline of order ", kxord, " cannot be fitted to ", nx,
                          " points: give the table more rows, or the grid more points"),
                   {"subroutine dbsnak: error", "0 <= kxord <= nx is required.",
                    free_format("kxord = ", kxord, " and nx = ", nx, " is given.")});
    }
    // Order 0 passes the first test even without points, so it is refused here. After both tests
    // xvec has at least one entry, which dbsnak needs for front() and back().
    if (kxord == 0 || kxord > kMaxSplineOrder) {
        throw Stop(concat("the order of a spline must be 1 to ", kMaxSplineOrder, ", not ", kxord));
    }
}

}  // namespace

Knots dbsnak(std::span<const double> xvec, int kxord) {
    check_order(kxord, std::ssize(xvec));
    const auto order = static_cast<std::size_t>(kxord);
    Knots result;
    result.order_ = order;
    std::vector<double>& knots = result.knots_;
    knots.assign(order, xvec.front());
    // Order 4 with 6 points gives knots at xvec[2] and xvec[3], so the second abscissa and the
    // last but one get none. Order 3 with 5 points gives the midpoints of xvec[1], xvec[2] and of
    // xvec[2], xvec[3].
    for (std::size_t t = order; t < xvec.size(); ++t) {
        const std::size_t k = t - order / 2;
        knots.push_back(order % 2 == 0 ? xvec[k] : 0.5 * (xvec[k] + xvec[k - 1]));
    }
    knots.insert(knots.end(), order, just_above(xvec.back()));
    return result;
}

void announce_knot_spacing(Console& console) {
    console.print("subroutine dbsnak: ");
    console.print("eps = ", kEps);
}

LocalValues bsplvb(const Knots& knots, std::size_t jhigh, double x, std::size_t left) {
    LocalValues biatx{1.0};
    for (std::size_t j = 1; j < jhigh; ++j) {
        // Each B-spline of order j shares itself between two of order j + 1.
        double carried = 0.0;
        for (std::size_t i = 0; i < j; ++i) {
            const double to_right = knots[left + 1 + i] - x;
            const double to_left = x - knots[left + 1 + i - j];
            // The divisor is the distance between two knots on either side of the interval, so it
            // is positive even where end knots repeat. With knots 0 and 1 around x = 0.25, order 2
            // gives 0.75 and 0.25.
            const double term = biatx[i] / (to_right + to_left);
            biatx[i] = carried + to_right * term;
            carried = to_left * term;
        }
        biatx[j] = carried;
    }
    return biatx;
}

double dbsdca(int iderx, double x, const Knots& knots, std::span<const double> bcoef,
              std::size_t left) {
    const std::size_t order = knots.order();
    if (iderx < 0 || static_cast<std::size_t>(iderx) >= order) return 0.0;
    const std::size_t final_order = order - static_cast<std::size_t>(iderx);

    // The derivative of a spline is a spline of the next lower order, whose coefficients are
    // difference quotients of its own.
    LocalValues work{};
    std::copy_n(bcoef.begin(), order, work.begin());
    // The first derivative of a cubic turns four coefficients into three, with k = 3. Index i must
    // rise, because each quotient reads a right neighbour that is not yet overwritten. As
    // final_order is at least 1, k cannot wrap below 0.
    for (std::size_t k = order - 1; k >= final_order; --k) {
        for (std::size_t i = 0; i < k; ++i) {
            const double support = knots[left + 1 + i] - knots[left + 1 + i - k];
            work[i] = static_cast<double>(k) * (work[i + 1] - work[i]) / support;
        }
    }
    const LocalValues splines = bsplvb(knots, final_order, x, left);
    double sum = 0.0;
    for (std::size_t i = 0; i < final_order; ++i) sum += work[i] * splines[i];
    return sum;
}

}  // namespace nuva
