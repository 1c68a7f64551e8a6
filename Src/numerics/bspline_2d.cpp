/*
 * Interpolates a table on a rectangular grid by a product of splines in x and y. dbs2in copies the
 * table out of a field, and the constructor turns it into coefficients in place, first along x and
 * then along y. They stay in one array in which x varies fastest, and both evaluators index it
 * that way. The public evaluators check the range before they look up an interval.
 */
#include "numerics/bspline_2d.h"

#include <string>
#include <utility>

#include "base/number_form.h"
#include "numerics/collocation.h"

namespace nuva {

BSpline2D::BSpline2D(std::span<const double> xvec, std::span<const double> yvec,
                     std::vector<double> xydata, int kx, int ky)
    : xknot_(dbsnak(xvec, kx)), yknot_(dbsnak(yvec, ky)), bcoef_(std::move(xydata)) {
    require_values(bcoef_.size(), xvec.size() * yvec.size());
    spli2d(xvec, xknot_, bcoef_, 1);
    // Works on the result of the pass along x. Neighbours in y lie xvec.size() entries apart,
    // hence the last argument.
    spli2d(yvec, yknot_, bcoef_, xvec.size());
}

double BSpline2D::dbs2vl(double x, double y) const {
    if (!xknot_.holds(x) || !yknot_.holds(y)) stop_outside(x, y);
    if (xknot_.order() == 2 && yknot_.order() == 2) return bilinear_value(x, y);
    return derivative(0, 0, x, y);
}

double BSpline2D::dbs2dr(int iderx, int idery, double x, double y) const {
    if (!xknot_.holds(x)) throw outside_knots("dbs2dr", "x", xknot_, x);
    if (!yknot_.holds(y)) throw outside_knots("dbs2dr", "y", yknot_, y);
    return derivative(iderx, idery, x, y);
}

/// The diagnostics ask for millions of these, so the recurrences are written out for order 2.
double BSpline2D::bilinear_value(double x, double y) const {
    const std::size_t ix = xknot_.interval(x);
    const std::size_t iy = yknot_.interval(y);
    const double u = (x - xknot_[ix]) / (xknot_[ix + 1] - xknot_[ix]);
    const double v = (y - yknot_[iy]) / (yknot_[iy + 1] - yknot_[iy]);
    // At order 2 only splines ix - 1 and ix are nonzero in interval ix. The first interval is ix =
    // 1 and uses coefficients 0 and 1; u = 0.25 there gives 0.75 of the one and 0.25 of the other.
    const auto along_x = [&](std::size_t row) {
        const std::size_t right = row * xknot_.count() + ix;
        return (1.0 - u) * bcoef_[right - 1] + u * bcoef_[right];
    };
    return (1.0 - v) * along_x(iy - 1) + v * along_x(iy);
}

double BSpline2D::derivative(int iderx, int idery, double x, double y) const {
    const std::size_t ix = xknot_.interval(x);
    const std::size_t iy = yknot_.interval(y);
    // Evaluating in x first leaves one number per contributing row, and these are the local
    // coefficients of a spline in y. With order 4 both ways that takes four evaluations in x and
    // one in y.
    LocalValues along_x{};
    for (std::size_t j = 0; j < yknot_.order(); ++j) {
        const std::size_t row = yknot_.first_spline(iy) + j;
        const std::size_t first = row * xknot_.count() + xknot_.first_spline(ix);
        along_x[j] = dbsdca(iderx, x, xknot_, std::span(bcoef_).subspan(first), ix);
    }
    return dbsdca(idery, y, yknot_, along_x, iy);
}

void BSpline2D::stop_outside(double x, double y) const {
    // Blames y only if x is inside, so x is reported when both are out.
    if (xknot_.holds(x)) {
        throw outside_knots(
            "dbs2vl", "y", yknot_, y,
            {free_format("yknot(iy)   = ", yknot_.back()), free_format("  y         = ", y)});
    }
    std::string knot_list;
    for (const double knot : xknot_.all()) knot_list += concat(knot_list.empty() ? "" : " ", knot);
    throw outside_knots("dbs2vl", "x", xknot_, x, {free_format("x = ", x), "", knot_list});
}

BSpline2D dbs2in(std::span<const double> xvec, std::span<const double> yvec, const Field& xydata,
                 int kx, int ky) {
    const auto nx = static_cast<int>(xvec.size());
    const auto ny = static_cast<int>(yvec.size());
    if (nx > xydata.nx() || ny > xydata.nz()) {
        throw Stop(concat("a spline through ", nx, " x ", ny, " points was given a field of ",
                          xydata.nx(), " x ", xydata.nz()));
    }
    std::vector<double> values;
    values.reserve(xvec.size() * yvec.size());
    // Fields count from 1. The inner loop must run over x to give the layout the constructor
    // expects. A larger field is allowed, and only its first nx by ny values are used.
    for (int j = 1; j <= ny; ++j) {
        for (int i = 1; i <= nx; ++i) values.push_back(xydata(i, j));
    }
    return {xvec, yvec, std::move(values), kx, ky};
}

}  // namespace nuva
