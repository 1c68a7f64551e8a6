#include "numerics/bspline.h"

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

}  // namespace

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
    std::vector<double> bcoef(xdata.begin(), xdata.end());
    collocate(xvec, xknot, bcoef, 1, {"dbsint", misplaced});

    BSpline spline;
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
