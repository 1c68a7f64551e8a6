/*
 * Fits a spline to a table and evaluates it as one polynomial per knot interval. dbsint solves for
 * the B-spline coefficients, converts them to Taylor coefficients about each left knot and then
 * drops them, so dbsder and least_value work on the polynomials alone. least_value finds the
 * extrema of each piece from the sign changes of its slope, which sign_changes locates by
 * recursion through the derivatives.
 */
#include "numerics/bspline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <utility>

#include "base/number_form.h"
#include "numerics/collocation.h"

namespace nuva {
namespace {

/// The Taylor coefficients of a spline at the left end of each knot interval in turn.
std::vector<double> taylor_coefficients(const Knots& knots, std::span<const double> bcoef) {
    std::vector<double> taylor;
    taylor.reserve(knots.count() * knots.order());
    // Every interval gets a row of order() coefficients, in order of left, because polynomial()
    // finds a row by its position. The coefficient of h³, for example, is the third derivative
    // over 6.
    for (std::size_t left = knots.order() - 1; left < knots.count(); ++left) {
        const std::span<const double> local = bcoef.subspan(knots.first_spline(left));
        double factorial = 1.0;
        for (int power = 0; std::cmp_less(power, knots.order()); ++power) {
            taylor.push_back(dbsdca(power, knots[left], knots, local, left) / factorial);
            factorial *= power + 1;
        }
    }
    return taylor;
}

/// The polynomial Σ c[k] h^k.
double polynomial_at(std::span<const double> c, double h) {
    double sum = 0.0;
    for (std::size_t power = c.size(); power-- > 0;) sum = sum * h + c[power];
    return sum;
}

std::vector<double> derivative_of(std::span<const double> c) {
    std::vector<double> slope;
    for (std::size_t power = 1; power < c.size(); ++power) {
        slope.push_back(static_cast<double>(power) * c[power]);
    }
    return slope;
}

/// The points strictly between a and b where the polynomial changes sign, in order. Between two
/// such points of its derivative a polynomial is monotone, so it changes sign once there at most.
std::vector<double> sign_changes(std::span<const double> c, double a, double b) {
    // The turning points split [a, b] into monotone stretches. The recursion ends at a straight
    // line, which needs no splitting: a cubic asks its quadratic slope, and that asks its linear
    // one.
    std::vector<double> stations{a};
    if (c.size() > 2) {
        const std::vector<double> turns = sign_changes(derivative_of(c), a, b);
        stations.insert(stations.end(), turns.begin(), turns.end());
    }
    stations.push_back(b);

    std::vector<double> changes;
    for (std::size_t k = 0; k + 1 < stations.size(); ++k) {
        double lo = stations[k];
        double hi = stations[k + 1];
        const double at_lo = polynomial_at(c, lo);
        // Both signs must be strict, so a zero at a station, a root that only touches zero and a
        // NaN all count as no change.
        if (!((at_lo < 0.0 && polynomial_at(c, hi) > 0.0) ||
              (at_lo > 0.0 && polynomial_at(c, hi) < 0.0))) {
            continue;
        }
        // Bisects until no double lies between lo and hi, when the midpoint rounds to one of them.
        // No tolerance is needed, and lo keeps the sign it started with.
        for (double middle = std::midpoint(lo, hi); lo < middle && middle < hi;
             middle = std::midpoint(lo, hi)) {
            (std::signbit(polynomial_at(c, middle)) == std::signbit(at_lo) ? lo : hi) = middle;
        }
        changes.push_back(lo);
    }
    return changes;
}

}  // namespace

double BSpline::least_value(double from, double to) const {
    if (empty()) stop_outside(from);
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t left = knots_.order() - 1; left < knots_.count(); ++left) {
        const double start = std::max({knots_[left], first_.x, from});
        const double end = std::min({knots_[left + 1], last_.x, to});
        // Equality passes, so a range of a single point is still evaluated.
        if (!(start <= end)) continue;
        const std::span<const double> taylor = polynomial(left);
        // The least value of a piece lies at one of its ends or where its slope changes sign.
        std::vector<double> candidates =
            sign_changes(derivative_of(taylor), start - knots_[left], end - knots_[left]);
        candidates.push_back(start - knots_[left]);
        candidates.push_back(end - knots_[left]);
        for (const double h : candidates) {
            const double value = polynomial_at(taylor, h);
            // Once least is NaN no later comparison is true, so the NaN survives to the end.
            if (std::isnan(value) || value < least) least = value;
        }
    }
    return least;
}

double BSpline::dbsder(int iderx, double x) const {
    if (empty()) stop_outside(x);
    if (!knots_.holds(x)) {
        throw outside_knots(
            "dbsder", "x", knots_, x,
            {free_format("xknot(1)     = ", knots_.front()),
             free_format("xknot(nx+kx) = ", knots_.back()), free_format("         x   = ", x)});
    }
    if (iderx < 0) return 0.0;
    const auto times = static_cast<std::size_t>(iderx);
    const std::size_t left = knots_.interval(x);
    const std::span<const double> taylor = polynomial(left);
    double sum = 0.0;
    // Horner's rule on the differentiated powers. For the second derivative of a cubic the terms
    // are 6 c[3] and 2 c[2], giving 6 c[3] h + 2 c[2]. An order above the degree skips the loop
    // and leaves 0.
    for (std::size_t power = taylor.size(); power-- > times;) {
        double term = taylor[power];
        for (std::size_t k = 0; k < times; ++k) term *= static_cast<double>(power - k);
        sum = sum * (x - knots_[left]) + term;
    }
    return sum;
}

void BSpline::stop_outside(double x) const { throw outside_knots("dbsval", "x", knots_, x); }

BSpline dbsint(std::span<const double> xvec, std::span<const double> xdata, Knots xknot) {
    require_values(xdata.size(), xvec.size());
    const auto misplaced = [&](std::size_t i) -> std::vector<std::string> {
        return {"subroutine dbsint:", "xknot(ix) <= xknot(ix+1) required.",
                free_format(i + 1, xknot[i], xknot[i + 1])};
    };
    // Starts as the data and is overwritten with the spline coefficients by collocate.
    std::vector<double> bcoef(xdata.begin(), xdata.end());
    collocate(xvec, xknot, bcoef, 1, {"dbsint", misplaced});

    BSpline spline;
    // Must come before the move below, which gives the knots away.
    spline.taylor_ = taylor_coefficients(xknot, bcoef);
    spline.knots_ = std::move(xknot);
    spline.first_ = {xvec.front(), xdata.front()};
    spline.last_ = {xvec.back(), xdata.back()};
    return spline;
}

BSpline interp_setup(std::span<const double> xdata, std::span<const double> ydata, int order) {
    return dbsint(xdata, ydata, dbsnak(xdata, order));
}

}  // namespace nuva
