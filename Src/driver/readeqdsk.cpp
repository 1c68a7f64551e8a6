#include "driver/readeqdsk.h"

#include <algorithm>
#include <vector>

#include "base/files.h"
#include "base/stop.h"
#include "geometry/set_grid.h"
#include "geometry/shapes.h"
#include "output/field_plot.h"
#include "output/geometry_files.h"
#include "output/geqdsk_reader.h"

namespace nuva {
namespace {

/// The file runs from the axis to the boundary, a table the other way.
BSpline profile_table(const std::vector<double>& profile, double unit) {
    std::vector<double> fluxes;
    std::vector<double> values;
    for (auto value = profile.rbegin(); value != profile.rend(); ++value) {
        fluxes.push_back(static_cast<double>(fluxes.size()) /
                         static_cast<double>(profile.size() - 1));
        values.push_back(*value / unit);
    }
    return interp_setup(fluxes, values, kTableOrder);
}

double mid_radius(const std::vector<double>& radii, double rmajor) {
    double smallest = rmajor;
    double largest = 0.0;
    for (const double r : radii) {
        smallest = std::min(smallest, r);
        largest = std::max(largest, r);
    }
    return 0.5 * (smallest + largest);
}

/// Plots the file's flux on a box about `rcenter`, and returns the grid. The flux map of a file is
/// uniform, whatever grid the run uses.
Grid plot_flux(Settings settings, double rcenter, const Geqdsk& file, const char* name,
               Console& console) {
    settings.rcenter = rcenter;
    settings.grid_type = GridType::uniform;
    Grid grid = set_grid(settings, file.nw, file.nh, console);
    const RunState state;
    FieldPlotter(settings, state, grid, file.psirz, std::min(file.nw / 2, file.nh))
        .radial_plot(name, file.psirz);
    return grid;
}

}  // namespace

Boundary readeqdsk(Settings& settings, Console& console) {
    const Geqdsk file = parse_geqdsk(read_file(settings.eqdsk_file), settings.eqdsk_file);
    settings.x_size = file.rdim;
    settings.z_size = file.zdim;
    settings.rmajor = file.rcentr;
    settings.rcenter = mid_radius(file.rbbbs, file.rcentr);
    // The summary of a one-fluid run gives the flux and the current in units of the field.
    if (file.bcentr == 0.0 && !settings.two_fluid()) {
        throw Stop(concat(settings.eqdsk_file,
                          ": bcentr is 0 and must differ from 0 for one fluid: the summary of "
                          "eqdsk_NUVA.out divides the flux and the current by it"));
    }
    settings.b_phi_zero = file.bcentr;
    settings.tri_type = Shape::table;
    settings.numerical_f = settings.numerical_p_iso = true;
    settings.f_data = profile_table(file.fpol, file.rcentr);
    settings.p_iso_data = profile_table(file.pres, 1.0);
    settings.p_iso_summed = false;

    psi_boundary_plot(plot_flux(settings, file.rcentr, file, "psi_eqdsk1", console), file.psirz);
    plot_flux(settings, mid_radius(file.rlim, file.rcentr), file, "psi_eqdsk2", console);
    plot_flux(settings, settings.rcenter, file, "psi_eqdsk3", console);
    return plasma_shape_conversion(settings.eqdsk_file, file.rcentr, file.rbbbs, file.zbbbs);
}

}  // namespace nuva
