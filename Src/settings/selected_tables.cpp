#include "settings/selected_tables.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "settings/file_fault.h"
#include "settings/tables.h"

namespace nuva {
namespace {

/// The abscissae at which a run looks a table up.
struct Range {
    double latest_start;
    double earliest_end;
    std::string_view name;
};

// The lookups keep 1e-6 away from both ends of a profile.
constexpr Range kFluxRange{1e-6, 0.999999, "the normalised flux from 0 to 1"};
// The ion pressure keeps its first value between the boundary and its first row.
constexpr Range kIonFluxRange{kFluxRange.earliest_end, kFluxRange.earliest_end,
                              "the normalised flux up to 1"};
// The angles depend on the grid, so only a gap that no useful grid could miss is a fault.
constexpr double kAngleGap = 0.1;
constexpr Range kAngleRange{kAngleGap, kTwoPi - kAngleGap, "the angles from 0 to 2 pi"};

/// Amplitude of a poloidal Mach table where no transonic search needs its true peak.
constexpr double kNominalMachTheta = 0.1;

BSpline fit_over(const Range& range, const Table& table) {
    BSpline spline = fit_table(table, kTableOrder);
    const bool late = spline.first().x > range.latest_start;
    if (late || spline.last().x < range.earliest_end) {
        throw file_fault(table.file, late ? table.lines.front() : table.lines.back(),
                         concat("the first column runs from ", spline.first().x, " to ",
                                spline.last().x, " but must cover ", range.name));
    }
    return spline;
}

BSpline fit_profile(const Table& table) { return fit_over(kFluxRange, table); }

/// The laws divide by the density, which must therefore be positive at every row.
BSpline fit_density(const Table& table) {
    BSpline spline = fit_profile(table);
    const std::vector<double>& densities = table.columns.back();
    for (std::size_t k = 0; k < densities.size(); ++k) {
        if (densities[k] > 0.0) continue;
        throw file_fault(table.file, table.lines[k],
                         concat("the density is ", densities[k],
                                " and must be positive: the enthalpy divides by it"));
    }
    return spline;
}

/// The file holds F = R Bφ.
void take_field(Settings& s, Table table) {
    if (s.rmajor <= 0.0) {
        throw Stop(concat(kInputFile, ": rmajor must be positive; it divides ", table.file));
    }
    for (double& value : table.columns.back()) value /= s.rmajor;
    s.f_data = fit_profile(table);
}

void take_rotation(Settings& s, const Table& table) {
    s.mphi_data = fit_profile(table);
    s.numerical_mphi = s.omega_option == 1;
    s.numerical_omega = !s.numerical_mphi;
}

/// The Mach law scales the table by mach_theta_max / mach_theta_num, which starts at 1.
void take_mach_theta(Settings& s, const Table& table) {
    s.mtheta_data = fit_profile(table);
    const double peak =
        std::ranges::max(table.columns.back(), {}, [](double m) { return std::abs(m); });
    s.mach_theta_num = is_transonic(s.broot) ? peak : kNominalMachTheta;
    s.mach_theta_max_initial = s.mach_theta_num;
}

void read_species_pressures(Settings& s) {
    if (s.numerical_p_e) s.p_e_data = fit_profile(read_rows("p_e.dat", 2));
    if (s.numerical_p_i) s.p_i_data = fit_over(kIonFluxRange, read_rows("p_i.dat", 2));
}

void read_psiprim(Settings& s) {
    s.numerical_psiprim = s.numerical_psiprim && s.bc_type == BcType::psiprim;
    if (s.numerical_psiprim) s.psiprim_data = read_table("psiprim.dat", kTableOrder);
}

}  // namespace

void read_numerical_bc(Settings& s) {
    if (prescribes_boundary_flux(s.bc_type)) {
        s.psib_data = fit_over(kAngleRange, read_rows("psioftheta.dat", 2));
    }
    s.numerical_psi_diff = s.numerical_psi_diff && prescribes_edge_flow(s.bc_type);
    if (s.numerical_psi_diff) {
        s.edge_psi_diff_data = fit_over(kAngleRange, read_rows("vphi_edge.dat", 3));
    }
}

void read_grid(Settings& s) {
    s.dx_ext = read_columns("input_xgrid.dat", 1).front();
    s.dz_ext = read_rows("input_zgrid.dat", 1, s.dx_ext.size()).columns.front();
}

void read_numerical(Settings& s) {
    if (s.numerical_n) {
        s.d_tf_num = s.two_fluid();
        s.d_data = fit_density(read_rows("n.dat", 2));
    }
    if (s.numerical_p_iso) s.p_iso_data = fit_profile(read_rows("p_iso.dat", 2));
    read_species_pressures(s);
    if (s.numerical_f) take_field(s, read_rows("b0.dat", 2));
    if (s.numerical_omega) take_rotation(s, read_rows("mphi.dat", 2));
    if (s.numerical_mtheta) take_mach_theta(s, read_rows("mtheta.dat", 2));
    read_psiprim(s);
}

void read_numerical_super(Settings& s) {
    if (s.input_eqdsk) {
        // The G-EQDSK file brings the pressure and the field, so there is no row count to share.
        s.numerical_p_iso = s.numerical_f = false;
        read_numerical(s);
        return;
    }
    // All four files must be sound, whichever of them the switches select.
    const auto read_sound = [](const std::string& file, std::optional<std::size_t> rows) {
        Table table = read_rows(file, 2, rows);
        fit_table(table, kTableOrder);
        return table;
    };
    const Table pressure = read_sound("p_iso.dat", std::nullopt);
    const Table field = read_sound("b0.dat", pressure.lines.size());
    const Table mach_theta = read_sound("mtheta.dat", pressure.lines.size());
    const Table rotation = read_sound("mphi.dat", pressure.lines.size());

    s.numerical_n = false;
    if (s.numerical_p_iso) s.p_iso_data = fit_profile(pressure);
    if (s.numerical_f) take_field(s, field);
    if (s.numerical_mtheta) take_mach_theta(s, mach_theta);
    if (s.numerical_omega) take_rotation(s, rotation);
    read_species_pressures(s);
    read_psiprim(s);
}

}  // namespace nuva
