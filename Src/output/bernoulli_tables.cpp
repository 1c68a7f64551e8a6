/*
 * Samples residual functions at evenly spaced densities and writes their values to one file and
 * their derivatives to another, the density leading each row.
 */
#include "output/bernoulli_tables.h"

#include <algorithm>

#include "base/files.h"

namespace nuva {
namespace {

/// One column for each residual, in a file of values and in one of derivatives.
void tabulate(std::string_view name, Interval densities, int num, const auto&... residuals) {
    OutputFile values(concat(name, ".dat"));
    OutputFile slopes(concat("d", name, ".dat"));
    // Both ends are included: 5 densities from 1 to 3 are 0.5 apart. The lower bound of 1 avoids
    // dividing by zero when `num` is 1, which tabulates the lower end alone.
    const double step = (densities.hi - densities.lo) / std::max(num - 1, 1);
    for (int k = 0; k < num; ++k) {
        const double rho = densities.lo + k * step;
        values.print(rho, residuals(rho).value...);
        slopes.print(rho, residuals(rho).slope...);
    }
    values.close();
    slopes.close();
}

}  // namespace

void b_plot(const BernoulliPoint& point, Interval densities, int num) {
    tabulate("b_plot", densities, num, [&](double rho) { return point.newt_rap(rho); });
}

void b_plot_gauss(const BernoulliPoint& point, double gaussian, Interval densities, int num) {
    tabulate(
        "b_plot_gauss", densities, num, [&](double rho) { return point.newt_rap(rho); },
        [&](double rho) { return point.newt_rap_gauss(rho, gaussian); });
}

}  // namespace nuva
