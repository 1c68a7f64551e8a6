/*
 * Writes out a solved equilibrium, as plots and as restart files. plot_solution draws the solved
 * fields and plot_derived_fields those computed from them, both through the FieldPlotter that
 * plotter_of sets up. write_restart_files hands whole fields to write_restart_data instead and
 * leaves the commit of the drafts to its caller.
 */
#include "output/solution_files.h"

#include <cmath>

#include "output/restart_files.h"

namespace nuva {
namespace {

bool has_radial_flow(const DerivedFields& derived) {
    bool flows = false;
    // The test is for exact zero, so the smallest nonzero vx at a single point counts as flow.
    for_each_point(derived.vx, [&](int i, int j) { flows = flows || derived.vx(i, j) != 0.0; });
    return flows;
}

}  // namespace

FieldPlotter plotter_of(const Equilibrium& equilibrium) {
    // Points count from 1, so nz = 65 gives 33, with 32 points on either side.
    return {equilibrium.settings, equilibrium.state, equilibrium.grid, equilibrium.fields.psi,
            equilibrium.grid.nz() / 2 + 1};
}

void plot_solution(const Equilibrium& equilibrium) {
    const Fields& fields = equilibrium.fields;
    const FieldPlotter plotter = plotter_of(equilibrium);
    plotter.radial_plot("psi", fields.psi);
    plotter.radial_plot("psi_clean", fields.psi);
    if (equilibrium.settings.two_fluid()) {
        plotter.radial_plot("psi_diff", fields.psi_diff);
        plotter.radial_plot("big_psi", fields.big_psi);
        plotter.radial_plot("big_Psi_extrap", fields.big_psi);
        plotter.radial_plot("n_den", fields.n_den);
    } else {
        // The plot shows rho divided by the mass, 6 over 2 giving 3, while the restart file keeps
        // rho undivided.
        plotter.radial_plot("rho", make_field(fields.rho, [&](int i, int j) {
                                return fields.rho(i, j) / equilibrium.settings.mass;
                            }));
    }
    plotter.radial_plot("residual", fields.residual);
}

void plot_derived_fields(const Equilibrium& equilibrium, const DerivedFields& derived) {
    if (!equilibrium.settings.write_all) return;
    const FieldPlotter plotter = plotter_of(equilibrium);
    // A field that the model does not have is empty.
    const auto plot = [&](std::string_view name, const Field& field) {
        if (!field.empty()) plotter.radial_plot(name, field);
    };
    const auto plot_of = [&](std::string_view name, auto value) {
        plotter.radial_plot(name, make_field(equilibrium.grid, value));
    };
    const DerivedFields& d = derived;

    plot("vphi", d.vy);
    plot("br", d.bx);
    plot("bphi", d.b_phi);
    plot("bz", d.bz);
    plot("bpol", d.bpol);
    plot_of("b_field", [&](int i, int j) { return d.b_field(i, j); });
    plot("pres", d.p);
    plot("pres_e", d.p_e);
    plot("pres_i", d.p_i);
    plot("temp", d.temp);
    plot("temp_e", d.temp_e);
    plot("temp_i", d.temp_i);
    // Without radial flow these five plots are skipped, not drawn as zeros.
    if (has_radial_flow(d)) {
        plot("vz", d.vz);
        plot("vr", d.vx);
        plot_of("vp", [&](int i, int j) { return std::hypot(d.vx(i, j), d.vz(i, j)); });
        plot("malfven2", d.malfven2);
        plot("mpol", d.mpol);
    }
    plot("mtor", d.mtor);
    plot("beta", d.beta);
    plot("beta_e", d.beta_e);
    plot("beta_i", d.beta_i);
    plot("j_phi", d.j_phi);
    // An empty j_phi_new is drawn as zeros, so this plot is asked for in either model, unlike
    // those that go through `plot`.
    plot_of("j_phi_new",
            [&](int i, int j) { return d.j_phi_new.empty() ? 0.0 : d.j_phi_new(i, j); });
    plot("j_par", d.j_par);
    plot("j_x", d.j_x);
    plot("j_z", d.j_z);
    plot("cs", d.cs);
    plot("csp", d.csp);
    plot_of("ptot", [&](int i, int j) {
        // The gas pressure plus the magnetic pressure: p = 1, b_squared = 4 and mu_mag = 1 give 1
        // + 4 / 2 = 3.
        return d.p(i, j) + d.b_squared(i, j) / (2.0 * equilibrium.settings.mu_mag);
    });
}

void write_restart_files(FileReplacement& files, const Equilibrium& equilibrium,
                         const DerivedFields& derived) {
    write_restart_data(files, equilibrium.fields.psi, "psi");
    write_restart_data(files, equilibrium.fields.rho, "rho");
    write_restart_data(files, derived.b_phi, "b_phi");
    if (equilibrium.settings.write_all_bin) {
        // The fields are named by x, y and z but the files by r, phi and z, so vy goes to vphi and
        // bx to br.
        write_restart_data(files, derived.vx, "vr");
        write_restart_data(files, derived.vy, "vphi");
        write_restart_data(files, derived.vz, "vz");
        write_restart_data(files, derived.bx, "br");
        write_restart_data(files, derived.bz, "bz");
        write_restart_data(files, derived.p, "pres");
    }
    // The size must stay last, so that its draft is the last to be replaced: read_restart_size
    // takes a draft left behind as the sign of an incomplete replacement.
    write_restart_size(files, equilibrium.grid.nx(), equilibrium.grid.nz());
}

}  // namespace nuva
