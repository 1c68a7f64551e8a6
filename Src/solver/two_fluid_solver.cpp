#include "solver/two_fluid_solver.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "closure/bernoulli_tf.h"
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
PointEquation flux_equation(const TwoFluidProfiles& profiles, const Grid& grid,
                            const Fields& fields, int i, int j) {
    const Settings& s = profiles.settings();
    const double r2 = square(grid.x_coord(i));
    const double n = fields.n_den(i, j);
    const Cross big_psi = cross_at(fields.big_psi, i, j);
    const TwoFluidFunctions f = profiles.two_fluid_functions(fields.psi(i, j), big_psi.centre);
    const ValueAndSlope phi = f.ions.phi;

    const auto thermal = [&](const SpeciesFunctions& species, double gamma) {
        return n * species.h_partial.slope -
               s.mass * std::pow(n, gamma) * species.s.slope / (gamma - 1.0);
    };
    double sources = s.ev * f.fstar * (phi.value - f.phi_e) / r2 +
                     s.ev * n * (f.ions.omega - f.electrons.omega) +
                     thermal(f.electrons, s.gamma_e) + thermal(f.ions, s.gamma_i);

    const DeltaStar delta_star(grid, i, j);
    if (profiles.has_poloidal_flow()) {
        const IonFaces faces =
            ion_faces(profiles, grid, {i, j}, fields.big_psi, fields.n_den, phi.value);
        const Cross weights = combine(faces.phi, faces.n, [](double face_phi, double face_n) {
            return square(face_phi) / face_n;
        });
        const double gradient2 = psi_derivative_new(grid, i, j, big_psi).squared();
        sources += s.mass * (phi.value * phi.slope * gradient2 / (n * r2) -
                             delta_star.apply(big_psi, weights));
    }
    return {delta_star.apply(cross_at(fields.psi, i, j)) + s.mu_mag * sources,
            delta_star.diagonal()};
}

SweepSums sweep(const Level& level, Fields& fields, const Iteration& iteration) {
    const Grid& grid = level.grid;
    const TwoFluidProfiles profiles = level.two_fluid_profiles();
    const bool stores_steps = level.n() >= level.settings.inter_switch;
    make_positive(fields.psi, [&](int i, int j) { return grid.is_inside(i, j); });

    SweepSums sums;
    for (const Colour colour : {Colour::red, Colour::black}) {
        for_each_of_colour(grid, colour, [&](int i, int j) {
            if (!grid.is_inside(i, j)) return;
            const PointEquation point = flux_equation(profiles, grid, fields, i, j);
            if (iteration.stores_residual()) {
                fields.residual(i, j) = stores_steps ? point.step() : point.res;
            }
            fields.psi(i, j) -= iteration.orp() * point.step();
            sums.anorm += std::abs(point.res);
            sums.psic = std::max(sums.psic, std::abs(fields.psi(i, j)));
        });
        bc_tf_0(level, fields, Unknowns::psi);
    }
    return sums;
}

/// Moves `psi_diff` to (m/e) R u, and returns the sum of the changes that this asked for.
double relax_psi_diff(const Level& level, Fields& fields, double orp, Field& diff_error) {
    const Settings& s = level.settings;
    const TwoFluidProfiles profiles = level.two_fluid_profiles();
    double anorm_2 = 0.0;
    for_each_point(level.grid, [&](int i, int j) {
        if (!level.grid.is_inside(i, j)) return;
        const TwoFluidPoint point =
            two_fluid_point(profiles, level.grid, {i, j}, fields, fields.n_den);
        const double per_velocity = s.mass * point.g_r / s.ev;
        const double wanted = per_velocity * point.toroidal_velocity(fields.n_den(i, j)).value;

        if (point.g_h <= 0.0) level.console.print("problem in psi_diff max");
        const double bound = per_velocity * std::sqrt(2.0 * kLargestKineticShare *
                                                      std::max(point.g_h, 0.0) / s.mass);
        double& psi_diff = fields.psi_diff(i, j);
        anorm_2 += std::abs(wanted - psi_diff);
        diff_error(i, j) = std::clamp(wanted, -bound, bound) - psi_diff;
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
    Iteration iteration(level, control, history, {.fixes_fine_levels = true});
    Field diff_error(level.n(), level.n());
    bc_tf_0(level, fields, Unknowns::all);
    finish_density(level, fields,
                   smoothed_start ? update_rho_tf_gauss(level, fields, Search::off)
                                  : update_rho_tf(level, fields, Search::off));
    step_output_tf(level, fields, diff_error);

    Norm anorm;
    Norm anorm_2;
    while (iteration.next()) {
        const SweepSums sums = sweep(level, fields, iteration);
        iteration.measure(anorm, sums.anorm);
        state.psic = sums.psic;
        renew_scales(state);

        iteration.measure(anorm_2, relax_psi_diff(level, fields, iteration.orp(), diff_error));
        state.big_psic = rebuild_big_psi(level.grid, fields);
        bc_tf_0(level, fields, Unknowns::psi_diff);
        renew_scales(state);
        finish_density(level, fields, update_rho_tf(level, fields, Search::transonic));
        iteration.adapt(anorm);

        if (iteration.reports()) {
            iteration.print_progress("anorm", anorm);
            iteration.print_progress("anorm_2", anorm_2);
            iteration.print_relaxation();
            step_output_tf(level, fields, diff_error);
        }
        history.psi_diff.print(iteration.k(), anorm_2.value);
        iteration.finish(anorm, anorm.met() && anorm_2.met());
    }
    for (const Field* field : {&fields.psi, &fields.big_psi, &fields.n_den}) {
        iteration.require_finite(*field);
    }
    print_summary(level, iteration, anorm, anorm_2);
    return iteration.result(std::max(anorm.reduction(), anorm_2.reduction()));
}

}  // namespace

Convergence ngs_solve_tf(Level& level, Fields& fields, const SolveControl& control,
                         ResidualHistory& history) {
    return solve(level, fields, control, history, false);
}

Convergence ngs_solve_tf_gauss(Level& level, Fields& fields, const SolveControl& control,
                               ResidualHistory& history) {
    const bool smoothed_start =
        level.n() >= level.settings.inter_switch && level.settings.broot == RootChoice::transonic;
    return solve(level, fields, control, history, smoothed_start);
}

}  // namespace nuva
