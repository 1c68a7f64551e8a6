/*
 * Relaxes a two-fluid equilibrium on one grid level until the flux residual and the change in the
 * flux difference both meet their tolerance. Each density update hands a `DensityUpdate` with the
 * F* it found to the next sweep of ψ, which uses it up, so the two steps form a loop through that
 * object. Between them the axis fluxes in `RunState` are renewed, because the profiles are scaled
 * by them. Changing this order would leave F*, scales and fluxes out of step.
 */
#include "solver/two_fluid_solver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/constants.h"
#include "closure/bernoulli_tf.h"
#include "closure/limited_slope.h"
#include "closure/update_rho_tf.h"
#include "geometry/delta_star.h"
#include "output/snapshots.h"
#include "profiles/two_fluid_conditions.h"

namespace nuva {
namespace {

/// The toroidal motion may take up at most this share of the Bernoulli function.
constexpr double kLargestKineticShare = 0.9;

/// Ampère's law for the toroidal current of both species:
///
///     L[1] ψ - L[m μ Φ²/n] Ψ + μ [e F* (Φ - Φe)/R² + m Φ Φ' |∇Ψ|²/(n R²) + e n (Ω(Ψ) - Ω(ψ))
///                                 + Σ (n h' - m n^γ S'/(γ - 1))] = 0.
struct TwoFluidFluxEquation {
    const Grid& grid;
    const Fields& fields;
    TwoFluidProfiles profiles;
    // Declared last because its initializer reads the members above. It is built once per sweep,
    // which relaxes ψ and leaves Ψ as it is.
    FaceFlow faces{profiles, grid, fields.big_psi};

    PointEquation at(int i, int j, double fstar) const {
        const Settings& s = profiles.settings();
        const double r2 = square(grid.x_coord(i));
        const double n = fields.n_den(i, j);
        const SpeciesFunctions electrons = profiles.electrons(fields.psi(i, j));
        const SpeciesFunctions ions = profiles.ions(fields.big_psi(i, j));
        const auto thermal = [&](const SpeciesFunctions& species, double gamma) {
            return n * species.h_partial.slope -
                   s.mass * std::pow(n, gamma) * species.s.slope / (gamma - 1.0);
        };
        double sources = s.ev * fstar * (ions.phi.value - profiles.electron_flow(electrons)) / r2 +
                         s.ev * n * (ions.omega - electrons.omega) + thermal(electrons, s.gamma_e) +
                         thermal(ions, s.gamma_i);

        const DeltaStar delta_star(grid, i, j);
        if (profiles.has_poloidal_flow()) {
            const Cross big_psi = cross_at(fields.big_psi, i, j);
            Cross phi = faces.around({i, j});
            phi.centre = ions.phi.value;
            // Φ²/n at the point and its faces. The constants stay outside: m in the bracket below
            // and μ at the return, where it multiplies all the sources.
            const Cross weights =
                combine(phi, limited_faces(grid, i, j, cross_at(fields.n_den, i, j)),
                        [](double face_phi, double face_n) { return square(face_phi) / face_n; });
            const double gradient2 = psi_derivative_new(grid, i, j, big_psi).squared();
            sources += s.mass * (ions.phi.value * ions.phi.slope * gradient2 / (n * r2) -
                                 delta_star.apply(big_psi, weights));
        }
        // The diagonal belongs to the operator on ψ alone, so a step treats the sources as fixed
        // although they too depend on ψ.
        return {delta_star.apply(cross_at(fields.psi, i, j)) + s.mu_mag * sources,
                delta_star.diagonal()};
    }
};

/// The fluxes at a point and the profiles are still those of the `density` update, so its F* holds.
SweepSums sweep(const Level& level, Fields& fields, DensityUpdate density,
                const Iteration& iteration) {
    const Grid& grid = level.grid;
    const TwoFluidFluxEquation equation{grid, fields, level.two_fluid_profiles()};
    const bool stores_steps = level.n() >= level.settings.inter_switch;
    make_positive(fields.psi, [&](int i, int j) {
        // ψ is about to be corrected here, so the F* found for its negative value no longer
        // belongs to it. The empty entry makes the sweep compute a new one.
        if (fields.psi(i, j) < 0.0) density.fstar(i, j).reset();
        return grid.is_inside(i, j);
    });

    SweepSums sums;
    for (const Colour colour : {Colour::red, Colour::black}) {
        for_each_of_colour(grid, colour, [&](int i, int j) {
            if (!grid.is_inside(i, j)) return;
            // F* depends on the point's own ψ and Ψ, so the value still holds after neighbours
            // have been relaxed, but only until this point takes its step.
            const std::optional<double> known = density.fstar(i, j);
            const PointEquation point = equation.at(
                i, j,
                known ? *known
                      : equation.profiles.fstarofpsi(fields.psi(i, j), fields.big_psi(i, j)));
            // The stored map holds steps on fine levels and raw residuals on coarse ones, while
            // the norm below sums raw residuals on both.
            if (iteration.stores_residual()) {
                fields.residual(i, j) = stores_steps ? point.step() : point.res;
            }
            fields.psi(i, j) -= iteration.orp() * point.step();
            sums.anorm += std::abs(point.res);
            sums.psic = std::max(sums.psic, std::abs(fields.psi(i, j)));
        });
        // The boundary follows after each colour, so that the black points work with values that
        // match the red ones.
        bc_tf_0(level, fields, Unknowns::psi);
    }
    return sums;
}

/// Moves `psi_diff` to (m/e) R u, and returns the sum of the changes that this asked for.
double relax_psi_diff(const Level& level, Fields& fields, double orp, Field& diff_error) {
    const Settings& s = level.settings;
    const TwoFluidProfiles profiles = level.two_fluid_profiles();
    const FaceFlow faces(profiles, level.grid, fields.big_psi);
    double anorm_2 = 0.0;
    for_each_point(level.grid, [&](int i, int j) {
        if (!level.grid.is_inside(i, j)) return;
        const TwoFluidPoint point = two_fluid_point(profiles, level.grid, {i, j}, fields,
                                                    fields.n_den, faces.around({i, j}));
        const double per_velocity = s.mass * point.g_r / s.ev;
        const double wanted = per_velocity * point.residual().toroidal_velocity(fields.n_den(i, j));

        if (point.g_h <= 0.0) level.console.print("problem in psi_diff max");
        // Solves m u²/2 = 0.9 g_h for the speed u and turns it into a flux. Where g_h is not
        // positive the bound is 0, which draws `psi_diff` towards 0.
        const double bound = per_velocity * std::sqrt(2.0 * kLargestKineticShare *
                                                      std::max(point.g_h, 0.0) / s.mass);
        double& psi_diff = fields.psi_diff(i, j);
        // The norm takes the change before clamping, so a point held at its bound keeps counting
        // as not converged. With wanted 5, bound 3 and `psi_diff` 1 it adds 4, while `diff_error`
        // is 2.
        anorm_2 += std::abs(wanted - psi_diff);
        diff_error(i, j) = std::clamp(wanted, -bound, bound) - psi_diff;
        // A factor above 1 would carry the step past the bound. Capped at 1, the example ends at 3
        // at most.
        psi_diff += std::min(orp, 1.0) * diff_error(i, j);
    });
    return anorm_2;
}

/// Returns the largest ion flux.
double rebuild_big_psi(const Grid& grid, Fields& fields) {
    double big_psic = 0.0;
    for_each_point(grid, [&](int i, int j) {
        if (!grid.is_inside(i, j)) return;
        fields.big_psi(i, j) = fields.psi(i, j) + fields.psi_diff(i, j);
        big_psic = std::max(big_psic, fields.big_psi(i, j));
    });
    return big_psic;
}

// The larger axis flux scales both species. It is renewed after ψ and again after Ψ, so that the
// profiles built next do not use an outdated scale.
void renew_scales(RunState& state) {
    state.psic_13 = state.psi_max = std::max(state.psic, state.big_psic);
}

void finish_density(const Level& level, Fields& fields, const DensityUpdate& update) {
    if (update.maps) plot_root_maps(level, fields, *update.maps);
    bc_tf_0(level, fields, Unknowns::n_den);
}

void print_summary(const Level& level, const Iteration& iteration, const Norm& anorm,
                   const Norm& anorm_2) {
    iteration.print_result("anorm", anorm);
    iteration.print_result("anorm_2", anorm_2);
    iteration.print_average("Average residual =", anorm);
    iteration.print_average("Average difference (2) =", anorm_2);
    level.console.print("Mach Theta Max =", level.state.mach_theta_max);
    level.console.print("Final Solution has psi Center = ", level.state.psic);
    level.console.print("and big_Psi Center = ", level.state.big_psic);
    level.console.print();
}

Convergence solve(Level& level, Fields& fields, const SolveControl& control,
                  ResidualHistory& history, bool smoothed_start) {
    RunState& state = level.state;
    state.psi_max = std::max(state.psic, state.big_psic);
    Iteration iteration(level, control, history, {});
    Field diff_error(level.n(), level.n());
    bc_tf_0(level, fields, Unknowns::all);
    // Only this first density can be smoothed; the loop uses the plain update with the transonic
    // search.
    DensityUpdate density = smoothed_start ? update_rho_tf_gauss(level, fields, Search::off)
                                           : update_rho_tf(level, fields, Search::off);
    finish_density(level, fields, density);
    step_output_tf(level, fields, diff_error);

    Norm anorm;
    Norm anorm_2;
    while (iteration.next()) {
        const SweepSums sums = sweep(level, fields, std::move(density), iteration);
        iteration.measure(anorm, sums.anorm);
        state.psic = sums.psic;
        renew_scales(state);

        iteration.measure(anorm_2, relax_psi_diff(level, fields, iteration.orp(), diff_error));
        state.big_psic = rebuild_big_psi(level.grid, fields);
        bc_tf_0(level, fields, Unknowns::psi_diff);
        renew_scales(state);
        // Both fluxes and the scale must be final for this pass by now, because the next sweep
        // relies on the F* found here.
        density = update_rho_tf(level, fields, Search::transonic);
        finish_density(level, fields, density);
        iteration.adapt(anorm);

        if (iteration.reports()) {
            iteration.print_progress("anorm", anorm);
            iteration.print_progress("anorm_2", anorm_2);
            iteration.print_relaxation();
            step_output_tf(level, fields, diff_error);
        }
        history.psi_diff.print(iteration.k(), anorm_2.value);
        // The flux may settle while the ion velocity still moves, so both norms must be met. The
        // relaxation is adapted from the first alone.
        iteration.finish(anorm, anorm.met() && anorm_2.met());
    }
    for (const Field* field : {&fields.psi, &fields.big_psi, &fields.n_den}) {
        iteration.require_finite(*field);
    }
    print_summary(level, iteration, anorm, anorm_2);
    return iteration.result({anorm, anorm_2});
}

}  // namespace

Convergence ngs_solve_tf(Level& level, Fields& fields, const SolveControl& control,
                         ResidualHistory& history) {
    return solve(level, fields, control, history, false);
}

Convergence ngs_solve_tf_gauss(Level& level, Fields& fields, const SolveControl& control,
                               ResidualHistory& history) {
    // On coarse levels, or with another choice of root, the call does the same as `ngs_solve_tf`.
    const bool smoothed_start =
        level.n() >= level.settings.inter_switch && level.settings.broot == RootChoice::transonic;
    return solve(level, fields, control, history, smoothed_start);
}

}  // namespace nuva
