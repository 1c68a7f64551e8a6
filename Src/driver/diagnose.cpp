/*
 * Runs the diagnostics on a finished solution and hands their results to the writers. The magnetic
 * output comes first because the trapped-particle plot, the one-fluid global quantities and the
 * G-EQDSK files draw on it.
 */
#include "driver/diagnose.h"

#include "output/geqdsk_writer.h"
#include "output/global_report.h"
#include "output/solution_files.h"
#include "output/surface_files.h"

namespace nuva {

void diagnose(const Equilibrium& equilibrium, const DerivedFields& fields,
              FileReplacement& final_files, Console& console) {
    const Settings& settings = equilibrium.settings;
    if (prescribes_boundary_flux(settings.bc_type)) {
        write_plasma_boundary(plasma_boundary(equilibrium, console));
    }

    // This only warns: the result files are still written, with those entries in them.
    if (settings.tri_type == Shape::rectangle) {
        console.warn(
            "warning: tri_type -1 has no boundary curve, so the aspect ratio, the extent and the "
            "boundary points in the result files mean nothing");
    }

    const MagneticOutput magnetic = magnetic_output(equilibrium, fields, console);
    write_surface_files(magnetic);

    // Two fluids have their own global quantities and end here, without the trapped plot or the
    // G-EQDSK files.
    if (settings.two_fluid()) {
        report_global_quantities(equilibrium, getqstar_2f(equilibrium, fields, console), console);
        return;
    }

    if (settings.write_all) {
        plotter_of(equilibrium)
            .radial_plot("trapped",
                         get_trapped(equilibrium, fields, magnetic.traced, magnetic.extrema));
    }
    const GlobalQuantities global = getqstar(equilibrium, fields, magnetic, console);
    report_global_quantities(equilibrium, global, console);
    // Both writers take the same q profile and global quantities, so the two files describe one
    // set of results.
    eqdskwrite3(equilibrium, magnetic.q, global, final_files);
    eqdskwrite4(equilibrium, magnetic.q, global, final_files);
}

}  // namespace nuva
