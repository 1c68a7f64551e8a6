// Tables of the one-fluid Bernoulli residual of one point, for looking at its maximum and its
// roots.
#pragma once

#include "closure/bernoulli.h"

namespace nuva {

/// "b_plot.dat" and "db_plot.dat": the residual and its derivative at `num` densities.
void b_plot(const BernoulliPoint& point, Interval densities, int num);

/// "b_plot_gauss.dat" and "db_plot_gauss.dat": the same, with the smoothed residual beside it.
void b_plot_gauss(const BernoulliPoint& point, double gaussian, Interval densities, int num);

}  // namespace nuva
