/*
 * Joins the traced surfaces, their averages and the toroidal flux into one record per surface for
 * the bootstrap models. gather does this with the plasma values already stored; for a plasma that
 * is not static, bootstrap_setup_ave then overwrites those values with averages of density and
 * pressure. The lists are matched by index, so they must keep the order of the traced surfaces.
 */
#include "neoclassical/bootstrap_surfaces.h"

#include "base/stop.h"
#include "diagnostics/profile_averages.h"

namespace nuva {
namespace {

/// The surfaces with their plasma as `magnetic` holds it.
std::vector<BootstrapSurface> gather(const Equilibrium& equilibrium, const DerivedFields& fields,
                                     const MagneticOutput& magnetic) {
    const FluxSurfaces& traced = magnetic.traced;
    // The check must come before the loop, which indexes these inputs without a bounds check.
    if (magnetic.bootstrap_inputs.size() != traced.enq()) {
        throw Stop("the bootstrap current needs write_all = .true. in &input_output");
    }
    const ToroidalFlux toroidal = get_toroidal_flux(equilibrium, fields.b_phi, traced);
    const std::vector<double> jparb_ave = get_jparb(magnetic.averages, equilibrium.grid, fields);

    std::vector<BootstrapSurface> surfaces;
    for (std::size_t k = 0; k < traced.enq(); ++k) {
        const FluxSurface& surface = traced.surfaces[k];
        // Aggregate initialisation goes by position: the two base classes first, then psival, qval
        // and jparb_ave. Reordering those doubles in the struct would swap their values without a
        // compile error.
        surfaces.push_back({magnetic.bootstrap_inputs[k],
                            averages_neoclass(magnetic.averages[k], surface.psival, toroidal,
                                              equilibrium.settings.rmajor),
                            surface.psival, surface.qval, jparb_ave[k]});
    }
    return surfaces;
}

}  // namespace

std::vector<BootstrapSurface> bootstrap_setup_ave(const Equilibrium& equilibrium,
                                                  const DerivedFields& fields,
                                                  const MagneticOutput& magnetic) {
    std::vector<BootstrapSurface> surfaces = gather(equilibrium, fields, magnetic);
    const std::vector<ProfileAverages> averages = get_new_avs(
        equilibrium.grid, magnetic.traced, magnetic.averages, fields.p, equilibrium.fields.rho);
    for (std::size_t k = 0; k < surfaces.size(); ++k) {
        // The reference binds to the plasma part of the record alone, so the assignment leaves the
        // geometry, psival, qval and jparb_ave from gather in place.
        SurfacePlasma& plasma = surfaces[k];
        plasma = surface_plasma(equilibrium.settings, averages[k].dens, averages[k].pres);
    }
    return surfaces;
}

std::vector<BootstrapSurface> bootstrap_surfaces(const Equilibrium& equilibrium,
                                                 const DerivedFields& fields,
                                                 const MagneticOutput& magnetic) {
    return equilibrium.settings.static_equi ? gather(equilibrium, fields, magnetic)
                                            : bootstrap_setup_ave(equilibrium, fields, magnetic);
}

}  // namespace nuva
