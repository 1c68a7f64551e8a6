// Gauss-Legendre quadrature.
#pragma once

#include <cstddef>
#include <vector>

namespace nuva {

struct Quadrature {
    std::vector<double> points;  ///< from the lower limit to the upper
    std::vector<double> weights;
};

/// The rule of `nw` points on [xl, xr], exact up to degree 2 nw - 1. It is empty for nw < 1.
Quadrature set_weights(int nw, double xl, double xr);

template <class Function>
double integrate(const Quadrature& rule, Function&& fun) {
    double sum = 0.0;
    for (std::size_t k = 0; k < rule.points.size(); ++k) {
        sum += fun(rule.points[k]) * rule.weights[k];
    }
    return sum;
}

}  // namespace nuva
