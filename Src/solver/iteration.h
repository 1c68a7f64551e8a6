// What all solvers share around their sweeps: the count, the relaxation factor, the convergence
// test, the progress lines and the red-black order.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "output/residual_history.h"
#include "profiles/level.h"

namespace nuva {

/// What the grid sequence asks of the solve of one level.
struct SolveControl {
    double eps = 1e-9;     ///< by which the residual sums must fall
    bool finest = false;   ///< store the residual field in every iteration
    double in_orp = -1.0;  ///< relaxation factor; 0 or less leaves it to the schedule
};

/// A residual sum and what is asked of it, which follows from its first value.
struct Norm {
    double value = 0.0;
    double first = 0.0;
    double threshold = 0.0;
    double early_peak = 0.0;  ///< the largest value in the first half of `max_it` iterations

    bool met() const { return value < threshold || value == 0.0; }
    double reduction() const { return value == 0.0 ? 0.0 : value / first; }
    /// How far the sum rose after the first half of the level, where it should have settled.
    double late_growth() const { return value == 0.0 ? 0.0 : value / early_peak; }
};

struct Convergence {
    bool converged = false;
    int iterations = 0;
    bool fixed_factor = false;  ///< relaxed by `fix_orp` rather than by the automatic schedule
    Norm least_reduced{};       ///< the residual sum with the largest `reduction`
    Norm steepest{};            ///< the residual sum with the largest `late_growth`

    double reduction() const { return iterations > 0 ? least_reduced.reduction() : 1.0; }
};

class Iteration {
  public:
    struct Style {
        int report_every = 25;
        bool starts_big_psi_degen = true;  ///< along with `psi_degen`
    };

    /// Also gives `psi_degen` a start in mid-plasma if it has none yet.
    Iteration(Level& level, const SolveControl& control, ResidualHistory& history, Style style);

    /// Begins the next iteration, unless the last one converged or `max_it` is spent.
    bool next();

    int k() const { return k_; }
    double orp() const { return orp_; }
    bool stores_residual() const;
    bool reports() const { return k_ == 1 || k_ % style_.report_every == 0; }

    /// Takes the residual sum of this iteration. A sum that has diverged stops the run.
    void measure(Norm& norm, double sum) const;

    /// Sets the relaxation factor of the next iteration.
    void adapt(const Norm& anorm);

    /// Records the iteration in the residual history, where it can be watched at once; it is the
    /// last if `settled` and `min_it` is past.
    void finish(const Norm& anorm, bool settled);

    /// "k: <name> = … eps_<name> = …" in single precision, while the solve goes on.
    void print_progress(std::string_view name, const Norm& norm) const;
    void print_relaxation() const;

    /// The same line at full precision, once the solve has ended.
    void print_result(std::string_view name, const Norm& norm) const;
    void print_average(std::string_view label, const Norm& norm) const;

    /// What became of the level's residual sums.
    Convergence result(std::initializer_list<Norm> norms) const;

    /// Whether `fix_orp` relaxes this level: every level without `accelerate`, and from
    /// `inter_switch` points on the levels of the solvers that keep to it there.
    bool relaxes_by_fix_orp() const;

    /// Stops the run if a field is not finite.
    void require_finite(const Field& field) const;

  private:
    [[noreturn]] void stop_diverged() const;

    const Level& level_;
    SolveControl control_;
    ResidualHistory& history_;
    Style style_;
    int k_ = 0;
    bool converged_ = false;
    double cheb_omega_ = 1.0;
    double jacobi_radius_ = 0.0;
    double orp_ = 1.0;
};

/// Whether the level of `n` points is the last of the run, which no level of a one-fluid start is.
bool is_finest_level(const Settings& settings, int n);

/// What a run can change whose level of `n` points diverged: its relaxation, and below the finest
/// level the size of the coarsest grid, which a restart takes from its files.
std::string divergence_advice(const Settings& settings, int n, bool fixed_factor);

enum class Colour { red, black };

/// Calls `visit(i, j)` at the points off the edge of the box whose i + j is even (red) or odd.
template <class Visit>
void for_each_of_colour(const Grid& grid, Colour colour, Visit&& visit) {
    const int parity = colour == Colour::red ? 0 : 1;
    for (int j = 2; j < grid.nz(); ++j) {
        for (int i = 2 + (j + parity) % 2; i < grid.nx(); i += 2) visit(i, j);
    }
}

/// Takes |ψ| at the points off the edge of the box where `applies(i, j)`: ψ is positive inside.
template <class Predicate>
void make_positive(Field& psi, Predicate&& applies) {
    for (int j = 2; j < psi.nz(); ++j) {
        for (int i = 2; i < psi.nx(); ++i) {
            if (applies(i, j)) psi(i, j) = std::abs(psi(i, j));
        }
    }
}

/// The residual of a point's equation and what it is divided by to give the step of ψ.
struct PointEquation {
    double res = 0.0;
    double diagonal = 0.0;

    double step() const { return res / diagonal; }
};

struct SweepSums {
    double anorm = 0.0;  ///< sum of |residual|
    double psic = 0.0;   ///< largest |ψ|
};

}  // namespace nuva
