#include "driver/run.h"

#include <cmath>
#include <new>
#include <string>

#include "base/stop.h"
#include "diagnostics/derived_fields.h"
#include "driver/diagnose.h"
#include "driver/readinput.h"
#include "output/geometry_files.h"
#include "output/profile_plots.h"
#include "output/solution_files.h"
#include "solver/mgrid.h"

namespace nuva {

void find_axis(Equilibrium& equilibrium, Console& console) {
    const Settings& settings = equilibrium.settings;
    const Grid& grid = equilibrium.grid;
    const Field& psi = equilibrium.fields.psi;
    const bool is_signed = settings.bc_type == BcType::flux_with_vacuum;
    double largest = 0.0;  // with its sign
    Node axis;
    for_each_point(grid, [&](int i, int j) {
        if (grid.sort_grid(i, j) == PointClass::outside) return;
        const double value = psi(i, j);
        if (is_signed ? value <= largest : std::abs(value) <= std::abs(largest)) return;
        largest = value;
        axis = {i, j};
    });
    console.print("Psi_max = ", largest, " at (", axis.i, ",", axis.j, ")", " (",
                  grid.x_coord(axis.i), grid.z_coord(axis.j), ")");
    if (!psi.holds(axis)) {
        throw Stop(
            "the flux is nowhere positive, so there is no magnetic axis: check the "
            "profiles and psioftheta.dat");
    }
    // Inside a boundary of zero flux the plasma is where ψ is positive.
    if (!settings.two_fluid() && !prescribes_boundary_flux(settings.bc_type) && largest <= 0.0) {
        throw Stop(concat(
            "no plasma: the flux has no positive maximum (Psi_max = ", largest,
            "), so the profiles drive the current the wrong way: check fc_o_fv, the pressure and "
            "its exponent alpha, and b_phi_zero"));
    }
    equilibrium.mir = axis.i;
    equilibrium.miz = axis.j;
}

Equilibrium solve_equilibrium(const Input& input, Console& console) {
    psiout(input.settings, initial_state(input.settings));
    Equilibrium equilibrium = mgrid_wrapper(input.settings, input.boundary, console);
    find_axis(equilibrium, console);
    return equilibrium;
}

Equilibrium solve_equilibrium(Console& console) {
    return solve_equilibrium(readinput(console), console);
}

void write_results(const Equilibrium& equilibrium, Console& console) {
    plot_solution(equilibrium);
    r_of_theta(equilibrium.boundary);
    psiout(equilibrium.settings, equilibrium.state);

    const DerivedFields derived =
        equilibrium.settings.two_fluid() ? physical_var_tf(equilibrium) : physical_var(equilibrium);
    plot_derived_fields(equilibrium, derived);
    geom(equilibrium.grid);
    grid_output(equilibrium.grid);
    write_axis(equilibrium.axis());
    // The saved set, from which a later run may go on, is replaced only by a run that succeeds,
    // together with any result that would replace a file that the run read, which is renamed
    // after the set. The set's drafts are written last, so that a run cut short seldom leaves one
    // behind.
    FileReplacement final_files;
    diagnose(equilibrium, derived, final_files, console);
    write_restart_files(final_files, equilibrium, derived);
    final_files.commit();
}

Equilibrium run(Console& console) {
    Equilibrium equilibrium = solve_equilibrium(console);
    write_results(equilibrium, console);
    return equilibrium;
}

int run_program(Console& console) {
    int status = 1;
    // Whatever stops a run whose laws keep the normaliser of the first guess may come of it.
    std::string note;
    try {
        const Input input = readinput(console);
        note = smoothed_first_level_note(input.settings);
        write_results(solve_equilibrium(input, console), console);
        status = 0;
    } catch (const Stop& stop) {
        for (const std::string& line : stop.report()) console.print(line);
        console.warn(note.empty() ? std::string(stop.what()) : concat(stop.what(), "; but ", note));
    } catch (const std::bad_alloc&) {
        console.print("Allocation Error");
        console.warn("out of memory: lower n");
    }
    console.pause();
    return status;
}

}  // namespace nuva
