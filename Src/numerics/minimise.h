// The minimum of a function of one variable, by golden sections and parabolic interpolation
// (Brent, Algorithms for Minimization without Derivatives, 1973, chapter 5).
#pragma once

#include <optional>

#include "base/console.h"
#include "numerics/sample.h"

namespace nuva {

/// The state of a search: it proposes abscissae and is told the values there.
class MinimumSearch {
  public:
    MinimumSearch(double ax, double cx, Sample start, double tol);

    Sample best() const { return best_; }
    bool converged() const;
    double propose();
    void record(Sample trial);

  private:
    double middle() const { return 0.5 * (lo_ + hi_); }
    double shortest_step() const;
    std::optional<double> parabolic_step() const;

    double lo_;
    double hi_;
    double tol_;
    Sample best_;
    Sample second_;
    Sample third_;
    double step_ = 0.0;
    double earlier_step_ = 0.0;  ///< the step before it, or the section that it divided
};

/// A minimum of `f` between `ax` and `cx`, sought from `bx`, to the relative tolerance `tol` in x.
template <class Function>
Sample brent(Function&& f, double ax, double bx, double cx, double tol, Console& console) {
    constexpr int kMaxIterations = 100;
    MinimumSearch search(ax, cx, {bx, f(bx)}, tol);
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        if (search.converged()) return search.best();
        const double x = search.propose();
        search.record({x, f(x)});
    }
    console.pause("brent exceed maximum iterations.");
    return search.best();
}

}  // namespace nuva
