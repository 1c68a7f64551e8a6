#include "solver/smoothed_solver.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "closure/update_rho.h"
#include "geometry/derivatives.h"
#include "output/snapshots.h"
#include "profiles/one_fluid_conditions.h"
#include "solver/flux_equation.h"
#include "solver/one_fluid_solver.h"

namespace nuva {
namespace {

constexpr double kLeastGradient = 1e-6;

/// The Gaussian that lowers the residual is fmax_2d · E(ψ).
struct Smoothing {
    Field fmax_2d;
    Field last_psi;  ///< the flux after the last sweep, which gives the direction across surfaces

    /// Minus the derivative of the Gaussian with respect to the flux. Here the Gaussian is
    /// measured in units of the axis flux of the last sweep, whereas the density update measures
    /// it in `psi_max`, which this solver leaves as the coarser levels set it.
    double source(const Level& level, double psi, int i, int j) const {
        const RunState& state = level.state;
        const Gradient across = psi_derivative(level.grid, i, j, last_psi);
        const Gradient height = psi_derivative(level.grid, i, j, fmax_2d);
        const double dheight_dpsi =
            (height.dpsidx * across.dpsidx + height.dpsidz * across.dpsidz) /
            std::max(across.squared(), square(kLeastGradient));
        const double x = (psi - state.psi_degen) / state.psic;
        const double decay = 2.0 * state.delta_bern * x / state.psic;
        return (decay * fmax_2d(i, j) - dheight_dpsi) * std::exp(-state.delta_bern * square(x));
    }
};

SweepSums sweep(const Level& level, Fields& fields, const Smoothing& smoothing,
                const Iteration& iteration) {
    const Grid& grid = level.grid;
    const FluxEquation equation{grid, level.profiles()};
    const bool measures_steps = level.n() >= level.settings.inter_switch;
    make_positive(fields.psi, [&](int i, int j) { return grid.is_inside(i, j); });

    SweepSums sums;
    const auto relax = [&](int i, int j) {
        if (!grid.is_inside(i, j)) return;
        double& psi = fields.psi(i, j);
        PointEquation point = equation.at(fields.psi, fields.rho, i, j, false);
        point.res += level.settings.mu_mag * fields.rho(i, j) * smoothing.source(level, psi, i, j);

        const double measure = measures_steps ? point.step() : point.res;
        if (iteration.stores_residual()) fields.residual(i, j) = measure;
        psi -= iteration.orp() * point.step();
        sums.anorm += std::abs(measure);
        sums.psic = std::max(sums.psic, std::abs(psi));
    };
    for_each_of_colour(grid, Colour::red, relax);
    for_each_of_colour(grid, Colour::black, relax);
    return sums;
}

}  // namespace

Convergence ngs_solve_all_gauss(Level& level, Fields& fields, const SolveControl& control,
                                ResidualHistory& history) {
    RunState& state = level.state;
    const bool is_fine = level.n() >= level.settings.inter_switch;
    // The ion flux has no part in a one-fluid closure.
    Iteration iteration(level, control, history,
                        {.report_every = 100, .starts_big_psi_degen = false});
    Smoothing smoothing{Field(level.n(), level.n()), fields.psi};
    RootHistory roots(fields.rho);
    ClosestRoots closest = update_rho(level, fields.psi, fields.rho, roots, Search::off);
    step_output(level, fields);

    Norm anorm;
    while (iteration.next()) {
        state.delta_bern = gaussian_width_factor(level, closest.node.i);
        const SweepSums sums = sweep(level, fields, smoothing, iteration);
        iteration.measure(anorm, sums.anorm);
        if (is_fine) smoothing.last_psi = fields.psi;
        // Unlike the other solvers, this one leaves `psi_max`, and with it the profiles, alone.
        require_axis_flux(level, sums.psic);
        state.psic = state.psic_13 = sums.psic;  // this solver knows no interface

        closest = is_fine && level.settings.broot == RootChoice::transonic
                      ? update_rho_gauss(level, fields.psi, fields.rho, roots, Search::transonic,
                                         closest.node.i, smoothing.fmax_2d)
                      : update_rho(level, fields.psi, fields.rho, roots, Search::transonic);
        bc_psi_rho0(level, fields.psi, fields.rho);
        iteration.adapt(anorm);

        if (iteration.reports()) {
            iteration.print_progress("anorm", anorm);
            iteration.print_relaxation();
            step_output(level, fields);
        }
        iteration.finish(anorm, anorm.met());
    }
    iteration.require_finite(fields.psi);
    iteration.require_finite(fields.rho);
    iteration.print_result("anorm", anorm);
    iteration.print_average("Average residual =", anorm);
    level.console.print("Mach Theta Max =", state.mach_theta_max);
    level.console.print("Final Solution has Psi Center = ", state.psic);
    level.console.print();
    return iteration.result({anorm});
}

}  // namespace nuva
