/*
 * Draws the fields of a level while it is being solved. Each function builds a plotter for the
 * level and hands it the fields one by one under fixed names, so a later call uses the same names
 * again. step_output draws `rho`, where its two-fluid counterpart draws `n_den` and the fields
 * that go with it.
 */
#include "output/snapshots.h"

#include "output/field_plot.h"

namespace nuva {
namespace {

FieldPlotter plotter_of(const Level& level, const Fields& fields) {
    // The index of the cut is halved in whole numbers, so n = 65 gives 32.
    return {level.settings, level.state, level.grid, fields.psi, level.n() / 2};
}

}  // namespace

void step_output(const Level& level, const Fields& fields) {
    const FieldPlotter plotter = plotter_of(level, fields);
    plotter.radial_plot("psi_step", fields.psi);
    plotter.radial_plot("rho_step", fields.rho);
    plotter.radial_plot("residual_step", fields.residual);
}

void step_output_tf(const Level& level, const Fields& fields, const Field& diff_error) {
    const FieldPlotter plotter = plotter_of(level, fields);
    plotter.radial_plot("psi_step", fields.psi);
    plotter.radial_plot("n_den_step", fields.n_den);
    plotter.radial_plot("residual_step", fields.residual);
    plotter.radial_plot("big_Psi_step", fields.big_psi);
    plotter.radial_plot("psi_diff_step", fields.psi_diff);
    plotter.radial_plot("diff_error_step", diff_error);
}

void plot_root_maps(const Level& level, const Fields& fields, const RootMaps& maps) {
    const FieldPlotter plotter = plotter_of(level, fields);
    plotter.radial_plot("root_diff", maps.root_diff);
    plotter.radial_plot("heavy_2D", maps.heavy);
    plotter.radial_plot("light_2D", maps.light);
}

}  // namespace nuva
