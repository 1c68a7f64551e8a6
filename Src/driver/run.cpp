#include "driver/run.h"

#include <cmath>
#include <new>

#include "base/stop.h"
#include "diagnostics/derived_fields.h"
#include "driver/diagnose.h"
#include "driver/readinput.h"
#include "output/geometry_files.h"
#include "output/profile_plots.h"
#include "output/solution_files.h"
#include "solver/mgrid.h"

namespace nuva {
namespace {

/// The axis is the first grid point with the largest |ψ|; under `bc_type` 7, with the largest ψ.
void find_axis(Equilibrium& equilibrium, Console& console) {
    const Grid& grid = equilibrium.grid;
    const Field& psi = equilibrium.fields.psi;
    const bool is_signed = equilibrium.settings.bc_type == BcType::flux_with_vacuum;
    double largest = 0.0;
    Node axis;
    for_each_point(grid, [&](int i, int j) {
        const double size = is_signed ? psi(i, j) : std::abs(psi(i, j));
        if (grid.sort_grid(i, j) == PointClass::outside || size <= largest) return;
        largest = size;
        axis = {i, j};
    });
    console.print("Psi_max = ", psi(axis), " at (", axis.i, ",", axis.j, ")", " (",
                  grid.x_coord(axis.i), grid.z_coord(axis.j), ")");
    if (!psi.holds(axis)) {
        throw Stop(
            "the flux is nowhere positive, so there is no magnetic axis: check the "
            "profiles and psioftheta.dat");
    }
    equilibrium.mir = axis.i;
    equilibrium.miz = axis.j;
}

}  // namespace

Equilibrium solve_equilibrium(Console& console) {
    const Input input = readinput(console);
    psiout(input.settings, initial_state(input.settings));
    Equilibrium equilibrium = mgrid_wrapper(input.settings, input.boundary, console);
    find_axis(equilibrium, console);
    return equilibrium;
}

void write_results(const Equilibrium& equilibrium, Console& console) {
    plot_solution(equilibrium);
    r_of_theta(equilibrium.boundary);
    psiout(equilibrium.settings, equilibrium.state);

    const DerivedFields derived =
        equilibrium.settings.two_fluid() ? physical_var_tf(equilibrium) : physical_var(equilibrium);
    write_restart_files(equilibrium, derived);
    plot_derived_fields(equilibrium, derived);
    geom(equilibrium.grid);
    grid_output(equilibrium.grid);
    write_axis(equilibrium.axis());
    diagnose(equilibrium, derived, console);
}

Equilibrium run(Console& console) {
    Equilibrium equilibrium = solve_equilibrium(console);
    write_results(equilibrium, console);
    return equilibrium;
}

int run_program(Console& console) {
    int status = 1;
    try {
        run(console);
        status = 0;
    } catch (const Stop& stop) {
        for (const std::string& line : stop.report()) console.print(line);
        console.warn(stop.what());
    } catch (const std::bad_alloc&) {
        console.print("Allocation Error");
        console.warn("out of memory: lower n");
    }
    console.pause();
    return status;
}

}  // namespace nuva
