#include "solver/mgrid.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "base/stop.h"
#include "geometry/prolongation.h"
#include "geometry/set_grid.h"
#include "output/restart_files.h"
#include "profiles/one_fluid_conditions.h"
#include "profiles/two_fluid_conditions.h"
#include "settings/advice.h"
#include "solver/initial_fields.h"
#include "solver/level_sizes.h"
#include "solver/one_fluid_solver.h"
#include "solver/smoothed_solver.h"
#include "solver/two_fluid_solver.h"

namespace nuva {
namespace {

constexpr int kFirstFineSize = 66;
constexpr double kFineOrp = 0.8;
constexpr const char* kRule = "----------------------------------------";
/// A solve that is merely slow wanders within a few times its first residual sum; one whose field
/// runs away ends far above it.
constexpr double kRunawayGrowth = 10.0;

/// A restart goes on to finer grids than the saved one. Where none of them fits into memory, no n
/// can be advised: the saved size is either damaged or too large for this machine.
Stop useless_restart(int saved) {
    constexpr const char* kUseless = "useless restart: n_min = n_max! The program will abort: ";
    const std::int64_t least = 2 * std::int64_t{saved} - 1;
    if (grid_fits_in_memory(least)) {
        return Stop(concat(kUseless, "n must be at least ", least, ", twice the saved grid"));
    }
    return Stop(concat(kUseless, kGridSizeFile, " gives a saved grid of ", saved,
                       " points, and no finer grid fits into memory: the file is damaged, or the "
                       "saved run is too large for this machine"));
}

std::vector<int> sizes_of_restart(int n) {
    const int saved = read_restart_size();
    std::vector<int> sizes = level_sizes(n, saved);
    if (sizes.size() == 1) throw useless_restart(saved);
    if (sizes.front() != saved) {
        throw Stop(concat(kGridSizeFile, ": doubling the saved grid of ", saved,
                          " points does not lead to n = ", n));
    }
    return sizes;
}

bool plasma_touches_box(const Grid& grid) {
    const int n = grid.nx();
    for (int k = 1; k <= n; ++k) {
        if (grid.is_inside(k, 1) || grid.is_inside(k, n) || grid.is_inside(1, k) ||
            grid.is_inside(n, k)) {
            return true;
        }
    }
    return false;
}

/// The keys that move the box, which a box fitted to the boundary or taken from eqdsk_file ignores.
std::string box_advice(const Settings& settings) {
    return std::string(for_box(
        settings,
        {.eqdsk_file = "the plasma reaches the edge of the box that comes from eqdsk_file: a "
                       "grid_type from -10 to -13 fits it to the boundary, one from 0 to 3 takes "
                       "the file's own; choose the other kind",
         .fitted = "the plasma reaches the edge of the box that grid_type fits to the boundary: "
                   "choose a grid_type from 0 to 3 and a box of your own with x_size, z_size, "
                   "rcenter and zcenter",
         .own = "the plasma reaches the edge of the box: change x_size, z_size, rcenter and "
                "zcenter, or let grid_type = -10 fit it to a single curve"}));
}

/// The guesses that are there, and the paraboloid for the others.
Fields complete_guesses(Level& level, Fields guesses) {
    const bool derive_psi_diff = guesses.psi_diff.empty() && !guesses.big_psi.empty();
    const auto unknowns = {&Fields::psi, &Fields::big_psi, &Fields::psi_diff, &Fields::n_den};
    if (std::ranges::any_of(unknowns, [&](auto field) { return (guesses.*field).empty(); })) {
        Fields defaults = guess_soln_tf(level);
        for (const auto field : unknowns) {
            if ((guesses.*field).empty()) guesses.*field = std::move(defaults.*field);
        }
    }
    if (derive_psi_diff) {
        guesses.psi_diff = make_field(
            level.grid, [&](int i, int j) { return guesses.big_psi(i, j) - guesses.psi(i, j); });
    }
    return guesses;
}

void start_coarsest(Level& level, Fields& fields) {
    if (level.settings.restart) {
        fields = restart_fields(level);
    } else if (level.settings.two_fluid()) {
        fields = complete_guesses(level, std::move(fields));
    } else {
        fields.psi = guess_soln(level);
        fields.rho = initialize_density(level, fields.psi);
    }
}

void start_finer(const Level& level, Fields& fields) {
    for (Field* field :
         {&fields.psi, &fields.rho, &fields.n_den, &fields.psi_diff, &fields.big_psi}) {
        if (!field->empty()) *field = interp_nonuni(*field, level.grid);
    }
    if (level.settings.two_fluid()) {
        bc_tf_0(level, fields, Unknowns::all);
    } else {
        bc_psi_rho0(level, fields.psi, fields.rho);
    }
}

void print_banner(Console& console, std::initializer_list<const char*> lines) {
    console.print("   ");
    console.print(kRule);
    for (const char* line : lines) console.print(line);
    console.print(kRule);
    console.print("   ");
}

/// Solves the one-fluid equilibrium on the coarsest two-fluid grid, and returns it as guesses.
Fields solve_one_fluid_start(Level& level, int n_min, GridSequence& sequence) {
    const int size = level.settings.n_min;
    Settings settings = one_fluid_start(level.settings, size);
    settings.n_min = n_min;
    Level start{settings, level.console, level.boundary, level.state, {}, {}};
    Fields fields;
    print_banner(level.console,
                 {"running one-fluid equilibrium", "as initialization of two-fluid one"});
    sequence.mgrid(start, fields);
    two_fluid_initial(start.profiles(), start.grid, fields);

    level.boundary = start.boundary;
    level.state = start.state;
    level.state.big_psic = largest_value(fields.big_psi);
    print_banner(level.console, {"entering two-fluid equilibrium"});
    return fields;
}

/// A transonic two-fluid sequence begins at `inter_switch` points, any other at `n_min`.
int first_two_fluid_size(const Settings& settings) {
    const bool transonic = settings.broot == RootChoice::transonic;
    const int size = transonic ? settings.inter_switch : settings.n_min;
    if (size < 3 || level_sizes(settings.n, size).front() != size) {
        throw Stop(concat("a two-fluid run starts on a grid of ",
                          transonic ? "inter_switch" : "n_min", " = ", size,
                          " points, which must be 3 or more and double up to n = ", settings.n));
    }
    return size;
}

void require_plasma_left(const Level& level) {
    const RunState& state = level.state;
    if (level.settings.two_curve() && state.psic <= state.psi_e) {
        throw Stop(concat("no plasma is left: the axis flux ", state.psic,
                          " is not above psi_e; lower psi_e or raise the flux of psioftheta.dat"));
    }
}

/// "ended at 12.5 times its first", or where the first was 0, "rose from 0 to 0.02".
std::string growth_from_first(const Norm& norm) {
    if (norm.first == 0.0) return concat("rose from 0 to ", static_cast<float>(norm.value));
    return concat("ended at ", static_cast<float>(norm.reduction()), " times its first");
}

/// The finest level has run away if its residual sum ends at `kRunawayGrowth` times its first or
/// more, even if it stayed finite. A coarser level may start from a first sum that is tiny, or 0,
/// and settle far above it, even in a cycle, and the finer levels still carry the run to its
/// answer: it has run away only if its sum ends at `kRunawayGrowth` times the largest of the first
/// half of its iterations, still growing when the level should have settled. Such a level is not
/// refined. A two-curve run that ran away because it lost its plasma is told so.
void require_not_run_away(const Level& level, const Convergence& convergence) {
    const Settings& settings = level.settings;
    if (!settings.solves_levels() || convergence.converged) return;
    const bool finest = is_finest_level(settings, level.n());
    const Norm& sum = finest ? convergence.least_reduced : convergence.steepest;
    if ((finest ? sum.reduction() : sum.late_growth()) < kRunawayGrowth) return;

    require_plasma_left(level);
    const std::string advice = divergence_advice(settings, level.n(), convergence.fixed_factor);
    if (finest) {
        throw Stop(concat("the solve diverged: on the finest level of ", level.n(), " x ",
                          level.n(), " points the residual sum ", growth_from_first(sum),
                          " after max_it = ", settings.max_it, " iterations: ", advice));
    }
    throw Stop(concat("the solve diverged: on the level of ", level.n(), " x ", level.n(),
                      " points the residual sum kept growing, to ", static_cast<float>(sum.value),
                      " after max_it = ", settings.max_it, " iterations from at most ",
                      static_cast<float>(sum.early_peak), " in the first half of them: ", advice));
}

void warn_of_doubts(const Level& level, const GridSequence& sequence) {
    const Settings& settings = level.settings;
    if (plasma_touches_box(level.grid)) {
        level.console.warn(concat("warning: ", box_advice(settings)));
    }
    if (!settings.solves_levels()) {
        level.console.warn(
            concat("warning: jump_option = ", code(settings.jump_option),
                   " solves nothing, so the files hold the initial guess; choose 0 or -7"));
    } else if (!sequence.convergence.converged) {
        // Below `kRunawayGrowth` a sum that grew is a stall, but it is not called a reduction.
        const double reduction = sequence.convergence.reduction();
        const auto eps = static_cast<float>(sequence.control.eps);
        level.console.warn(concat(
            "warning: not converged: the finest level ended at max_it = ", settings.max_it,
            reduction > 1.0 ? concat(" with its residual grown to ", static_cast<float>(reduction),
                                     " times the first, where a fall to ", eps, " of it")
                            : concat(" with its residual reduced to ",
                                     static_cast<float>(reduction), " of the first, where ", eps),
            " was asked for",
            settings.two_curve()
                ? concat("; the interface last moved by ", static_cast<float>(level.state.inorm))
                : ""));
    }
}

}  // namespace

Convergence ngs_solve_wrapper(Level& level, Fields& fields, const SolveControl& control,
                              ResidualHistory& history) {
    const Settings& settings = level.settings;
    if (!settings.solves_levels()) return {};
    const bool smoothed = settings.smooths_level(level.n());
    const auto solver = settings.two_fluid() ? (smoothed ? ngs_solve_tf_gauss : ngs_solve_tf)
                                             : (smoothed ? ngs_solve_all_gauss : ngs_solve);
    return solver(level, fields, control, history);
}

void GridSequence::mgrid(Level& level, Fields& fields) {
    const Settings& settings = level.settings;
    const std::vector<int> sizes =
        settings.restart ? sizes_of_restart(settings.n) : level_sizes(settings.n, settings.n_min);
    int number = 0;
    for (const int size : sizes) {
        const bool coarsest = ++number == 1;
        if (sizes.size() > 1) level.console.print("Grid ", number, " - Size ", size, "x", size);
        level.set_size(size);
        if (settings.two_fluid() && plasma_touches_box(level.grid))
            throw Stop(box_advice(settings));

        if (coarsest) {
            start_coarsest(level, fields);
            if (settings.restart) continue;
            control = {.in_orp = level_orp};
        } else {
            start_finer(level, fields);
            if (size >= kFirstFineSize) level_orp = kFineOrp;
            control = {level_eps(size, settings.grid_type), size == settings.n, level_orp};
        }
        fields.residual = Field(size, size);
        convergence = ngs_solve_wrapper(level, fields, control, history);
        require_not_run_away(level, convergence);
    }
}

Equilibrium mgrid_wrapper(const Settings& input, const Boundary& boundary, Console& console) {
    // The residual histories of an earlier run go first; those of this one stay however it ends.
    GridSequence sequence;
    Settings settings = pack_grid(input, boundary);
    require_box_holds(settings, boundary, input.grid_type);
    const bool needs_start = settings.two_fluid() && !settings.restart;
    if (needs_start) settings.n_min = first_two_fluid_size(settings);

    Level level{settings, console, boundary, initial_state(settings), {}, {}};
    Fields fields;
    if (needs_start) fields = solve_one_fluid_start(level, input.n_min, sequence);
    sequence.mgrid(level, fields);
    sequence.history.close();
    require_plasma_left(level);
    warn_of_doubts(level, sequence);

    if (settings.two_fluid()) {
        fields.rho = make_field(fields.n_den,
                                [&](int i, int j) { return settings.mass * fields.n_den(i, j); });
    }
    if (!all_finite(fields.psi) || !all_finite(fields.rho)) {
        throw Stop(
            "the initial flux or density is not finite: check the profiles and the boundary");
    }
    return {settings, std::move(level.boundary), level.state, std::move(level.grid),
            std::move(fields)};
}

}  // namespace nuva
