/*
 * Works out from the settings alone the names of the files that a run may write. result_files
 * starts with the two logs and appends to `results` in groups: field plots, profile plots, fixed
 * files, files tied to one setting, and last the restart set. Most tables hold bare names, to
 * which the local helpers add suffixes. Names and conditions repeat those of the code that writes
 * the files, so a change there must be made here too.
 */
#include "output/result_files.h"

#include <array>
#include <span>
#include <string_view>

#include "output/restart_files.h"

namespace nuva {
namespace {

using Names = std::span<const std::string_view>;

/// Field plots, each a ".plt" and a ".txt" file. Only the first three are written without
/// `write_all`.
constexpr auto kFieldPlots = std::to_array<std::string_view>({"psi", "psi_step", "residual_step"});
// These come from plot_solution, plot_derived_fields and the snapshots. Some, such as vz and mpol,
// are drawn only where there is radial flow, yet are listed regardless.
constexpr auto kAllFieldPlots = std::to_array<std::string_view>(
    {"psi_clean", "residual",  "rho_step", "vphi", "br",  "bphi",     "bz",   "bpol", "b_field",
     "pres",      "temp",      "vz",       "vr",   "vp",  "malfven2", "mpol", "mtor", "beta",
     "j_phi",     "j_phi_new", "j_par",    "j_x",  "j_z", "cs",       "csp",  "ptot"});
constexpr auto kOneFluidFieldPlots = std::to_array<std::string_view>({"rho", "trapped"});
/// With the snapshots of two fluids and the maps of their density roots.
constexpr auto kTwoFluidFieldPlots = std::to_array<std::string_view>(
    {"psi_diff", "big_psi", "big_Psi_extrap", "n_den", "pres_e", "pres_i", "temp_e", "temp_i",
     "beta_e", "beta_i", "n_den_step", "big_Psi_step", "psi_diff_step", "diff_error_step",
     "root_diff", "heavy_2D", "light_2D"});
constexpr auto kGeqdskFieldPlots =
    std::to_array<std::string_view>({"psi_eqdsk1", "psi_eqdsk2", "psi_eqdsk3"});

/// The profile plots, each a ".plt" file.
constexpr auto kProfilePlots = std::to_array<std::string_view>(
    {"d", "dddpsi", "pofpsi", "dpdpsi", "mach_phi", "mach_theta", "dmach_phidpsi",
     "dmach_thetadpsi", "bzero", "dbzerodpsi", "omega", "domegadpsi", "h", "dhdpsi", "s", "dsdpsi",
     "phi", "F"});
// Must match the names that write_two_fluid_plots passes to `plot`.
constexpr auto kTwoFluidProfilePlots = std::to_array<std::string_view>(
    {"p_e", "p_i", "h_e", "he_partial", "h_i", "hi_partial", "dh_i_dpsi", "dhi_partial_dpsi",
     "dh_e_dpsi", "dh_e_partial_dpsi", "phi_TF"});

/// The files that every run writes besides its plots and its restart set.
constexpr auto kFixedFiles = std::to_array<std::string_view>(
    {"d.dat", "p.dat", "b.dat", "geom.dat", "NUVA_xgrid.dat", "NUVA_zgrid.dat", "psimax.dat",
     "r_of_theta.dat", "qstar.out", "magnetic_R.plt", "magnetic_psi.plt",
     "poloidal_viscosity.plt"});

// Bare field names, which restart_file completes: psi becomes psibin.out. write_restart_files
// writes these three whatever the settings.
constexpr auto kRestartFields = std::to_array<std::string_view>({"psi", "rho", "b_phi"});
constexpr auto kAllRestartFields =
    std::to_array<std::string_view>({"vr", "vphi", "vz", "br", "bz", "pres"});

}  // namespace

ResultFiles result_files(const Settings& settings) {
    // Both logs are listed for one fluid too, since ResidualHistory opens both whatever the model.
    ResultFiles files{{}, {"residual.dat", "residual_FGS.dat"}};
    std::vector<std::string>& results = files.results;
    const auto add = [&](Names names, std::string_view suffix) {
        for (const std::string_view name : names) results.push_back(concat(name, suffix));
    };
    // One name makes two entries: psi gives psi.plt and psi.txt.
    const auto add_field_plots = [&](Names names) {
        add(names, ".plt");
        add(names, ".txt");
    };
    const bool two_fluid = settings.two_fluid();

    add_field_plots(kFieldPlots);
    if (settings.write_all) {
        add_field_plots(kAllFieldPlots);
        // The two arrays differ in length and hence in type, so each becomes a Names before the
        // choice between them.
        add_field_plots(two_fluid ? Names(kTwoFluidFieldPlots) : Names(kOneFluidFieldPlots));
        if (settings.input_eqdsk) add_field_plots(kGeqdskFieldPlots);
    }
    add(kProfilePlots, ".plt");
    if (two_fluid) add(kTwoFluidProfilePlots, ".plt");
    add(kFixedFiles, "");

    // The boundary of the G-EQDSK file and that of the D-shaped law are tables too.
    if (settings.input_eqdsk || settings.tri_type == Shape::table ||
        settings.tri_type == Shape::analytic_d) {
        results.emplace_back("rprim_of_theta.dat");
    }
    if (prescribes_boundary_flux(settings.bc_type)) results.emplace_back("r_edge_of_theta.dat");
    if (settings.input_eqdsk) results.emplace_back("psi_boundary.txt");
    if (shapes_mach_theta(settings.broot)) results.emplace_back("B_av.out");
    // Each request adds one file named after its label; without requests nothing is added.
    for (const NormalVelocityRequest& request : settings.vnorm) {
        results.push_back(concat("vpsi_", request.vnorm_label, ".plt"));
    }
    if (!two_fluid) results.insert(results.end(), {kGeqdskFile, kGeqdskInputFile});

    for (const std::string_view field : kRestartFields) results.push_back(restart_file(field));
    // This flag is separate from `write_all`, which governs the plots above: either may be set
    // without the other.
    if (settings.write_all_bin) {
        for (const std::string_view field : kAllRestartFields) {
            results.push_back(restart_file(field));
        }
    }
    results.emplace_back(kGridSizeFile);
    return files;
}

}  // namespace nuva
