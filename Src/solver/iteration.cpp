/*
 * Steers a relaxation solve while the solver does the sweeps. In each iteration the solver calls
 * `next`, sweeps with `orp`, passes its residual sums to `measure`, then calls `adapt` and
 * `finish`. `measure` has to come before `adapt`, since the first sum sets the threshold that the
 * relaxation factor is scaled by. `finish` decides on convergence, which `next` reads to end the
 * loop. A sum or field that is not finite stops the run with advice on which settings to change.
 */
#include "solver/iteration.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/constants.h"
#include "base/stop.h"
#include "settings/advice.h"

namespace nuva {
namespace {

/// Chebyshev acceleration needs the spectral radius of the Jacobi iteration, which nears 1 as the
/// grid grows. Fine grids start close to their solution and are not over-relaxed.
struct ChebyshevStart {
    int largest_n;
    double cheb_omega;
    double jacobi_radius;
};

constexpr auto kChebyshevStarts = std::to_array<ChebyshevStart>({
    {5, 0.5, 0.75},
    {9, 0.5, 0.9},
    {17, 1.0, 0.98},
    {33, 1.0, 0.995},
    {65, 1.0, 0.9972},
    {std::numeric_limits<int>::max(), 1.0, 0.0},
});

/// A residual sum that has grown by this factor is only waiting to overflow.
constexpr double kHopelessGrowth = 1e12;

}  // namespace

Iteration::Iteration(Level& level, const SolveControl& control, ResidualHistory& history,
                     Style style)
    : level_(level), control_(control), history_(history), style_(style) {
    RunState& state = level.state;
    // Zero means not yet set, so a value already in the state is kept. `psic` must be known by
    // now.
    if (state.psi_degen == 0.0) {
        state.psi_degen = 0.5 * state.psic;
        if (style.starts_big_psi_degen) state.big_psi_degen = state.psi_degen;
    }

    if (control.in_orp > 0.0) {
        level.console.print("Input Over Relaxation Parameter =", control.in_orp);
        cheb_omega_ = control.in_orp;
    } else {
        // The rows ascend and the last one takes any size, so the search always finds a row. A
        // grid of 20 points uses the row for 33.
        const ChebyshevStart& start = *std::ranges::find_if(
            kChebyshevStarts,
            [&](const ChebyshevStart& row) { return level.n() <= row.largest_n; });
        cheb_omega_ = start.cheb_omega;
        jacobi_radius_ = start.jacobi_radius;
    }
    // This factor serves the first iteration; `adapt` sets those that follow.
    orp_ = level.settings.accelerate ? cheb_omega_ : level.settings.fix_orp;
}

bool Iteration::next() {
    if (converged_ || k_ >= level_.settings.max_it) return false;
    ++k_;
    return true;
}

bool Iteration::stores_residual() const {
    return control_.finest || reports() || k_ == level_.settings.max_it;
}

void Iteration::measure(Norm& norm, double sum) const {
    if (!std::isfinite(sum) || (norm.first > 0.0 && sum > kHopelessGrowth * norm.first))
        stop_diverged();
    norm.value = sum;
    // With `eps` 1e-9, a first sum of 50 gives a threshold of 5e-8, and a later sum above 5e13
    // counts as diverged.
    if (k_ == 1) {
        norm.first = sum;
        norm.threshold = control_.eps * sum;
    }
    // The first iteration counts even when `max_it` is 1, so `early_peak` is never left unset.
    if (k_ == 1 || 2 * k_ <= level_.settings.max_it)
        norm.early_peak = std::max(norm.early_peak, sum);
}

void Iteration::adapt(const Norm& anorm) {
    const Settings& settings = level_.settings;
    const bool automatic = control_.in_orp <= 0.0;
    if (automatic && level_.n() >= 5) {
        // With a radius of 0.9972 the factor goes from 1 to about 1.33 and tends to 2/(1 + √(1 -
        // radius²)), about 1.86. A radius of 0 keeps it at 1.
        cheb_omega_ = 1.0 / (1.0 - 0.25 * square(jacobi_radius_) * cheb_omega_);
    }
    if (relaxes_by_fix_orp()) {
        orp_ = settings.fix_orp;
        return;
    }
    const bool capped =
        settings.bc_type == BcType::capped_relaxation && !settings.fixes_fine_levels(level_.n());
    orp_ = capped ? std::min(cheb_omega_, settings.max_orp) : cheb_omega_;
    if (automatic && k_ > 1) {
        // The closer the goal, the less over-relaxation.
        const double ratio = anorm.value / anorm.threshold;
        // A factor of 1.8 becomes about 1.64 when the sum is 8 times its threshold, and 1 when it
        // reaches it. If the threshold is 0, the quotient is NaN; `fmin` then returns 1, so the
        // factor stays as it was.
        orp_ = std::fmax(orp_ * std::fmin(ratio / (ratio + orp_ - 1.0), 1.0), 1.0);
    }
}

void Iteration::finish(const Norm& anorm, bool settled) {
    history_.flux.print(k_, anorm.value);
    history_.flush();
    // The test is strict: with `min_it` 100, iteration 101 is the first that can end the solve.
    converged_ = settled && k_ > level_.settings.min_it;
}

void Iteration::print_progress(std::string_view name, const Norm& norm) const {
    level_.console.print(k_, concat(": ", name, " = "), static_cast<float>(norm.value),
                         concat(" eps_", name, " = "), static_cast<float>(norm.threshold));
}

void Iteration::print_relaxation() const {
    level_.console.print("The Over-Relaxation Parameter =", orp_, cheb_omega_);
}

void Iteration::print_result(std::string_view name, const Norm& norm) const {
    // An unconverged solve prints one more than the iterations it ran: 1001 after 1000.
    level_.console.print(k_ + (converged_ ? 0LL : 1LL), concat(": ", name, " = "), norm.value,
                         concat(" eps_", name, " = "), norm.threshold);
}

void Iteration::print_average(std::string_view label, const Norm& norm) const {
    level_.console.print(label, norm.value / square(level_.n()));
}

Convergence Iteration::result(std::initializer_list<Norm> norms) const {
    Convergence convergence{converged_, k_, relaxes_by_fix_orp()};
    for (const Norm& norm : norms) {
        // The comparison includes equality so that a sum of exactly 0, whose reduction is 0, still
        // replaces the empty default. Between equals the later one wins.
        if (norm.reduction() >= convergence.least_reduced.reduction()) {
            convergence.least_reduced = norm;
        }
        if (norm.late_growth() >= convergence.steepest.late_growth()) convergence.steepest = norm;
    }
    return convergence;
}

bool Iteration::relaxes_by_fix_orp() const {
    return level_.settings.relaxes_by_fix_orp(level_.n());
}

void Iteration::require_finite(const Field& field) const {
    if (!all_finite(field)) stop_diverged();
}

void Iteration::stop_diverged() const {
    throw Stop(concat("the solve diverged on the level of ", level_.n(), " x ", level_.n(),
                      " points at iteration ", k_, ": ",
                      divergence_advice(level_.settings, level_.n(), relaxes_by_fix_orp())));
}

bool is_finest_level(const Settings& settings, int n) {
    return n == settings.n && !settings.starts_two_fluid;
}

std::string divergence_advice(const Settings& settings, int n, bool fixed_factor) {
    std::string relaxation = relaxation_advice(settings, fixed_factor);
    // A finer starting grid is suggested only for a coarser level of a run that builds its own
    // start.
    if (is_finest_level(settings, n) || settings.restart) return relaxation;
    // The two fluids of a transonic run start on `inter_switch` points.
    const bool transonic_two_fluid = settings.two_fluid() && !settings.starts_two_fluid &&
                                     settings.broot == RootChoice::transonic;
    return concat("raise ", transonic_two_fluid ? "inter_switch" : "n_min",
                  " so that the run starts on a finer grid, or ", relaxation);
}

}  // namespace nuva
