/*
 * Runs the surface diagnostics in the order of their dependence: tracing, then q, then the normal
 * velocities that take q. The costlier per-surface tables follow only with `write_all`. An
 * equilibrium without surfaces passes through the same steps after a warning.
 */
#include "diagnostics/magnetic_output.h"

namespace nuva {

MagneticOutput magnetic_output(const Equilibrium& equilibrium, const DerivedFields& fields,
                               Console& console) {
    MagneticOutput magnetic{.traced = trace_flux_surfaces(equilibrium, fields)};
    const FluxSurfaces& traced = magnetic.traced;
    if (!(traced.psi_axis > 0.0)) {
        console.warn("psi has no positive maximum: no flux surface is traced, and q is given as 0");
    }
    magnetic.q = q_profile(traced);
    magnetic.normal_velocities = normal_velocities(equilibrium, fields, traced, magnetic.q);
    if (!equilibrium.settings.write_all) return magnetic;

    const Profiles profiles = equilibrium.profiles();
    for (const FluxSurface& surface : traced.surfaces) {
        // The extrema come first because `bootstrap_setup` takes `bmax`; appending both in this
        // loop keeps their indices those of `traced.surfaces`.
        const FieldExtrema extrema = field_extrema(traced, surface, console);
        magnetic.extrema.push_back(extrema);
        magnetic.bootstrap_inputs.push_back(bootstrap_setup(profiles, surface, extrema.bmax));
    }
    magnetic.averages = surf_ave_setup(traced, traced.bscoef_bpol, -1.0);
    magnetic.bootstrap = BootstrapTable(traced.enq());
    return magnetic;
}

}  // namespace nuva
