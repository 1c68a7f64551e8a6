/*
 * Brings psi and the density of one level into agreement by repeated sweeps. A sweep returns its
 * summed absolute residuals, which decide convergence, and its largest flux, which goes into
 * `level.state` as the axis flux before the density is solved again. The state and the fields are
 * therefore shared by all steps of the loop, and their order matters. The two public solvers run
 * the same loop and differ in the face densities they ask for. Two-curve levels of `inter_switch`
 * points or more replace the over-relaxed update by a slow blend, as their interface may move
 * between sweeps.
 */
#include "solver/one_fluid_solver.h"

#include <algorithm>
#include <cmath>

#include "base/stop.h"
#include "closure/update_rho.h"
#include "geometry/interface.h"
#include "output/snapshots.h"
#include "profiles/one_fluid_conditions.h"
#include "solver/flux_equation.h"

namespace nuva {
namespace {

// Compared with the iteration number at a report, so the interface stays put until the first
// report at iteration 50 or later.
constexpr int kFirstInterfaceMove = 50;
constexpr double kInterfaceTolerance = 1e-5;

/// The second norm, of a toroidal field that no iteration changes.
constexpr Norm kAnorm2{.threshold = 1e-6};

/// The middle ninth of the box, where `bc_type` 7 expects the axis.
bool is_central(const Level& level, int i, int j) {
    // Both bounds are strict and use integer division: n = 65 gives 21 and 43, so i and j must
    // both lie in 22 to 42.
    const int n = level.n();
    return level.settings.bc_type == BcType::flux_with_vacuum && std::min(i, j) > n / 3 &&
           std::max(i, j) < 2 * n / 3;
}

/// A prescribed boundary flux may be negative, and then so may the flux just inside an interface
/// that has not yet found its contour.
bool must_be_positive(const Level& level, int i, int j) {
    // `is_central` is false for every `bc_type` but `flux_with_vacuum`, so with any other
    // prescribed flux no point is forced positive.
    if (prescribes_boundary_flux(level.settings.bc_type)) return is_central(level, i, j);
    return level.grid.sort_grid(i, j) ==
           (level.settings.two_curve() ? PointClass::core : PointClass::inside);
}

// Limits where the largest flux is looked for. A two-curve run leaves out points beyond the core,
// whose flux could otherwise pass for that of the axis; a one-curve run accepts every relaxed
// point unless `bc_type` narrows it to the centre.
bool may_hold_axis(const Level& level, int i, int j) {
    if (level.grid.sort_grid(i, j) == PointClass::core || is_central(level, i, j)) return true;
    return !level.settings.two_curve() && level.settings.bc_type != BcType::flux_with_vacuum;
}

/// The sweeps of one level.
class FluxRelaxation {
  public:
    FluxRelaxation(Level& level, Fields& fields, FaceDensity face_density)
        : level_(level), fields_(fields), face_density_(face_density) {
        // Copies of psi, not blank fields, so that points which `pass` skips hold usable values.
        // That they are not empty is also what makes `sweep` choose the blend.
        if (level.settings.two_curve() && level.n() >= level.settings.inter_switch) {
            once_ = twice_ = fields.psi;
        }
    }

    SweepSums sweep(const Iteration& iteration) {
        make_positive(fields_.psi, [&](int i, int j) { return must_be_positive(level_, i, j); });
        if (!once_.empty()) return blend_jacobi_steps(iteration);
        Field& psi = fields_.psi;
        // `pass` reads the same field that this update writes, so black points already see the new
        // values of their red neighbours.
        return pass(psi, iteration,
                    [&](int i, int j, double step) { psi(i, j) -= iteration.orp() * step; });
    }

  private:
    /// Evaluates the equation on `psi` at every point and hands the step to `update`.
    template <class Update>
    SweepSums pass(const Field& psi, const Iteration& iteration, Update&& update) {
        const FluxEquation equation{level_.grid, level_.profiles(), face_density_};
        const bool stores_residual = iteration.stores_residual();
        const bool everywhere = level_.settings.tri_type == Shape::outer_flux;
        // `state.psic` is renewed only after the sweep, so both colours share one vacuum
        // threshold.
        const double edge_flux = level_.state.fraction * level_.state.psic;
        SweepSums sums;
        const auto relax = [&](int i, int j) {
            if (!everywhere && !level_.grid.is_inside(i, j)) return;
            const bool vacuum = level_.lies_in_vacuum(i, j) ||
                                (!level_.settings.two_curve() && psi(i, j) < edge_flux);
            const PointEquation point = equation.at(psi, fields_.rho, i, j, vacuum);
            if (stores_residual) fields_.residual(i, j) = point.res;
            update(i, j, point.step());
            sums.anorm += std::abs(point.res);
            // `psi` is the field being read: in the in-place sweep it already holds the new value,
            // in a Jacobi pass the one before the step.
            if (may_hold_axis(level_, i, j)) sums.psic = std::max(sums.psic, std::abs(psi(i, j)));
        };
        for_each_of_colour(level_.grid, Colour::red, relax);
        for_each_of_colour(level_.grid, Colour::black, relax);
        return sums;
    }

    /// While the interface moves, the flux only creeps: it is blended with the results of one and
    /// of two Jacobi steps.
    SweepSums blend_jacobi_steps(const Iteration& iteration) {
        const auto jacobi_step = [&](const Field& from, Field& to) {
            const SweepSums sums = pass(
                from, iteration, [&](int i, int j, double step) { to(i, j) = from(i, j) - step; });
            // The next pass reads `to`, so its boundary values must first match its new interior.
            bc_psi_rho0(level_, to, fields_.rho);
            return sums.anorm;
        };
        Field& psi = fields_.psi;
        double anorm = jacobi_step(psi, once_);
        anorm += jacobi_step(once_, twice_);
        // This pass evaluates the residual on `twice_` but ignores the step. The weights add up to
        // 1, so a flux that both steps leave alone stays as it is. With psi = 1, once = 1.1 and
        // twice = 1.15, the result is 0.95 + 0.11 - 0.0575 = 1.0025, a fortieth of the first
        // Jacobi step.
        const SweepSums last = pass(twice_, iteration, [&](int i, int j, double) {
            psi(i, j) = 0.95 * psi(i, j) + 0.1 * once_(i, j) - 0.05 * twice_(i, j);
        });
        // The norm adds up three passes, so it is comparable only with other blended sweeps; a
        // level never changes between the two kinds.
        return {anorm + last.anorm, last.psic};
    }

    Level& level_;
    Fields& fields_;
    FaceDensity face_density_;
    Field once_;  ///< empty unless the interface moves on this level
    Field twice_;
};

void print_summary(const Level& level, const Iteration& iteration, const Norm& anorm) {
    Console& console = level.console;
    iteration.print_result("anorm", anorm);
    console.print("anorm2 = ", kAnorm2.value,
                  " eps_anorm2 = ", iteration.k() > 0 ? kAnorm2.threshold : 0.0);
    iteration.print_average("Average residual =", anorm);
    if (is_transonic(level.settings.broot)) {
        console.print("Mach Theta Max =", level.state.mach_theta_max);
    }
    console.print("Final Solution has Psi Center = ", level.state.psic);
    console.print();
}

Convergence solve(Level& level, Fields& fields, const SolveControl& control,
                  ResidualHistory& history, FaceDensity face_density) {
    // The smoothed solver may have left `psi_max` different from the axis flux; the first density
    // below must already use the current one.
    level.state.psi_max = level.state.psic;
    Iteration iteration(level, control, history, {});
    FluxRelaxation relaxation(level, fields, face_density);
    RootHistory roots(fields.rho);
    update_rho(level, fields.psi, fields.rho, roots, Search::off);

    Norm anorm;
    while (iteration.next()) {
        const SweepSums sums = relaxation.sweep(iteration);
        iteration.measure(anorm, sums.anorm);
        // The axis flux comes before the density, whose profiles are normalised with it, and the
        // boundary conditions come last, as they act on both new fields.
        set_axis_flux(level, sums.psic);
        update_rho(level, fields.psi, fields.rho, roots, Search::transonic);
        bc_psi_rho0(level, fields.psi, fields.rho);
        iteration.adapt(anorm);

        if (iteration.reports()) {
            iteration.print_progress("anorm", anorm);
            iteration.print_progress("anorm2", kAnorm2);
            iteration.print_relaxation();
            step_output(level, fields);
            if (level.settings.two_curve() && iteration.k() >= kFirstInterfaceMove) {
                update_interface(fields.psi, level.settings.inter_switch, level.boundary,
                                 level.grid, level.state, level.console);
            }
        }
        // A small residual is not enough while the interface still moves: `inorm` must have fallen
        // below its tolerance as well.
        iteration.finish(anorm, anorm.met() && level.state.inorm < kInterfaceTolerance);
    }
    iteration.require_finite(fields.psi);
    iteration.require_finite(fields.rho);
    print_summary(level, iteration, anorm);
    return iteration.result({anorm});
}

}  // namespace

void require_axis_flux(const Level& level, double psic) {
    // Negated so that a NaN stops the run too, which `psic <= 0.0` would let through.
    if (!(psic > 0.0)) {
        throw Stop(
            concat("the flux vanishes where the axis should be on the level of ", level.n(),
                   " points: check the pressure and field profiles, the boundary and n_min"));
    }
}

// The check comes first, so a flux that is not positive never reaches the state. In a two-curve
// run `psic_13` counts from the interface flux: psic = 1.2 and psi_e = 0.2 give 1.0.
void set_axis_flux(Level& level, double psic) {
    require_axis_flux(level, psic);
    RunState& state = level.state;
    state.psic = state.psi_max = psic;
    state.psic_13 = level.settings.two_curve() ? psic - state.psi_e : psic;
}

Convergence ngs_solve(Level& level, Fields& fields, const SolveControl& control,
                      ResidualHistory& history) {
    return solve(level, fields, control, history, FaceDensity::limited);
}

Convergence ngs_solve_no_limiter(Level& level, Fields& fields, const SolveControl& control,
                                 ResidualHistory& history) {
    // Put back after the solve, so the caller keeps its own value; other changes to the state,
    // such as the new axis flux, remain.
    const double big_psi_degen = level.state.big_psi_degen;
    const Convergence convergence = solve(level, fields, control, history, FaceDensity::averaged);
    level.state.big_psi_degen = big_psi_degen;
    return convergence;
}

}  // namespace nuva
