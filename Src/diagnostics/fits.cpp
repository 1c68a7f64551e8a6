/*
 * Fits a spline through samples in increasing order and evaluates it within its range, falling
 * back to a constant for fewer than two.
 */
#include "diagnostics/fits.h"

#include <algorithm>
#include <vector>

namespace nuva {

ProfileFit::ProfileFit(std::span<const Sample> samples, int order) {
    std::vector<double> x;
    std::vector<double> y;
    for (const Sample& sample : samples) {
        // Of the abscissas 0.1, 0.2, 0.2, 0.3 the second 0.2 is dropped, so the first sample of a
        // repeated flux counts.
        if (!x.empty() && sample.x <= x.back()) continue;
        x.push_back(sample.x);
        y.push_back(sample.y);
    }
    if (x.size() == 1) constant_ = y.front();
    if (x.size() > 1) spline_ = interp_setup(x, y, std::min(order, static_cast<int>(x.size())));
}

double ProfileFit::operator()(double x) const {
    return spline_.empty() ? constant_ : spline_.dbsval_safe(spline_.clamp(x));
}

double ProfileFit::slope(double x) const {
    return spline_.empty() ? 0.0 : spline_.dbsder(1, spline_.clamp(x));
}

}  // namespace nuva
