// The ten groups of the input file, in their order, and the values that follow from their keys.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

#include "settings/file_fault.h"
#include "settings/namelist.h"
#include "settings/read_settings.h"

namespace nuva {
namespace {

constexpr std::size_t kVnormEntries = 99;
constexpr double kNoVnorm = 99.0;  // the q that ends the list
// Labels are compared after this cut, so surface_1 and surface_2 both become surface_ and stop the
// run as duplicates.
constexpr std::size_t kLabelLength = 8;

/// The keys that give an edge value as a fraction of a central one have no default.
using Ratio = std::optional<double>;

// An empty ratio means that the key was left out or written without a value. In the first case the
// place has no entry for the key and the fault shows the line of the group's opening; in the
// second it shows the line of the key.
double required(Ratio ratio, const NamelistPlace& group, std::string_view key) {
    if (!ratio) throw group.fault(key, "must be given; it has no default");
    return *ratio;
}

std::string without_trailing_blanks(const std::string& text) {
    // For an empty or all-blank text the search gives npos, and npos + 1 wraps to 0, so the result
    // is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

void read_which(NamelistReader& input, Settings& s) {
    const NamelistPlace group = input.read_group(
        "input_which", {{"input_eqdsk", s.input_eqdsk}, {"eqdsk_file", s.eqdsk_file}});
    // The blanks go first, so that a name of blanks alone counts as no name in the test below.
    s.eqdsk_file = without_trailing_blanks(s.eqdsk_file);
    if (s.input_eqdsk && s.eqdsk_file.empty()) {
        throw group.fault("eqdsk_file", "must name a file when input_eqdsk is set");
    }
}

// No value is derived from these keys, so the returned place is dropped. An unknown key or a value
// of the wrong kind has already been thrown as a Stop inside read_group.
void read_triangularity(NamelistReader& input, Settings& s) {
    input.read_group("input_triangularity", {{"tri_type", s.tri_type},
                                             {"n_tri", s.n_tri},
                                             {"theta_points_max", s.theta_points_max},
                                             {"a_elps", s.a_elps},
                                             {"b_elps", s.b_elps},
                                             {"k_ellipt", s.k_ellipt},
                                             {"delta_up", s.delta_up},
                                             {"delta_down", s.delta_down}});
}

// Must run before read_magnetic, which uses rmajor, and before read_p_d_profile, which uses mass.
void read_constants(NamelistReader& input, Settings& s) {
    input.read_group("input_constants", {{"rmajor", s.rmajor},
                                         {"rcenter", s.rcenter},
                                         {"zcenter", s.zcenter},
                                         {"x_size", s.x_size},
                                         {"z_size", s.z_size},
                                         {"grid_type", s.grid_type},
                                         {"eq_type", s.eq_type},
                                         {"data_dim", s.data_dim},
                                         {"numerical", s.numerical},
                                         {"broot", s.broot},
                                         {"mass", s.mass},
                                         {"me_ov_mi", s.me_ov_mi},
                                         {"pe_ov_p", s.pe_ov_p},
                                         {"ev", s.ev}});
}

// The key mach_theta_max fills mach_theta_max_initial; the other keys share the name of their
// field.
void read_flow(NamelistReader& input, Settings& s) {
    input.read_group("input_flow", {{"mach_phi_max", s.mach_phi_max},
                                    {"alpha_mphi", s.alpha_mphi},
                                    {"mphi_min", s.mphi_min},
                                    {"mach_theta_max", s.mach_theta_max_initial},
                                    {"mach_theta_edge", s.mach_theta_edge},
                                    {"t_mth", s.t_mth},
                                    {"w_mth", s.w_mth},
                                    {"enforce_static", s.enforce_static},
                                    {"omega_0", s.omega_0}});
}

void read_magnetic(NamelistReader& input, Settings& s) {
    // Held in a local, because only its product with fvacuum goes into the settings.
    Ratio fc_o_fv;
    const NamelistPlace group =
        input.read_group("input_magnetic", {{"b_phi_zero", s.b_phi_zero},
                                            {"f_opt", s.f_opt},
                                            {"fc_o_fv", fc_o_fv},
                                            {"kappa", s.kappa},
                                            {"eta_p", s.eta_p},
                                            {"mu_rfp", s.mu_rfp},
                                            {"mu_mag", s.mu_mag},
                                            {"psi_e", s.psi_e_initial},
                                            {"inter_switch", s.inter_switch},
                                            {"z_eff_0", s.z_eff_0},
                                            {"delta_z_eff", s.delta_z_eff},
                                            {"z_eff_exp", s.z_eff_exp}});
    // This is F = R Bφ at rmajor, which read_constants has stored. With rmajor 2 and b_phi_zero 3
    // it is 6, and a ratio of 1.5 then gives an fcenter of 9.
    s.fvacuum = s.rmajor * s.b_phi_zero;
    s.fcenter = s.fvacuum * required(fc_o_fv, group, "fc_o_fv");
}

/// p = β B²/(2 μ)
double pressure_of_beta(const Settings& s, double beta) {
    // Uses b_phi_zero and mu_mag, so read_magnetic must have run. A field of 2, a beta of 0.5 and
    // a mu_mag of 1 give 2 · 1 / 2 = 1.
    return s.b_phi_zero * (s.b_phi_zero * beta) / (2.0 * s.mu_mag);
}

void read_p_d_profile(NamelistReader& input, Settings& s) {
    Ratio de_o_dc;
    Ratio pe_o_pc;
    Ratio pe_o_pc_e;
    Ratio pe_o_pc_i;
    const NamelistPlace group =
        input.read_group("input_p_d_profile", {{"gamma", s.gamma},
                                               {"gamma_i", s.gamma_i},
                                               {"gamma_e", s.gamma_e},
                                               {"dcenter", s.dcenter},
                                               {"de_o_dc", de_o_dc},
                                               {"alpha", s.alpha},
                                               {"alpha_e", s.alpha_e},
                                               {"alpha_i", s.alpha_i},
                                               {"alpha_rho", s.alpha_rho},
                                               {"beta_center", s.beta_center},
                                               {"pe_o_pc", pe_o_pc},
                                               {"beta_e_center", s.beta_e_center},
                                               {"pe_o_pc_e", pe_o_pc_e},
                                               {"beta_i_center", s.beta_i_center},
                                               {"pe_o_pc_i", pe_o_pc_i},
                                               {"p_opt", s.p_opt},
                                               {"p_e_opt", s.p_e_opt},
                                               {"p_i_opt", s.p_i_opt}});

    // Edge values are formed only after the whole group is read, so the order of its keys does not
    // matter. A dcenter of 4 and a ratio of 0.25 give an edge of 1.
    s.dedge = required(de_o_dc, group, "de_o_dc") * s.dcenter;
    // Dividing by the particle mass turns mass densities into number densities. Without two fluids
    // both fields keep the values they had.
    if (s.two_fluid()) {
        s.d_tf_center = s.dcenter / s.mass;
        s.d_tf_edge = s.dedge / s.mass;
    }
    s.pcenter = pressure_of_beta(s, s.beta_center);
    // The ratio pe_o_pc is required even when beta_center is 0, unlike those of the two species
    // below.
    s.pedge = s.pcenter * required(pe_o_pc, group, "pe_o_pc");
    // With a beta of 0 the electron pressures are left as they were, and pe_o_pc_e may be missing.
    // The ions follow the same rule with their own beta and ratio.
    if (s.beta_e_center != 0.0) {
        s.p_e_center = pressure_of_beta(s, s.beta_e_center);
        s.p_e_edge = s.p_e_center * required(pe_o_pc_e, group, "pe_o_pc_e");
    }
    if (s.beta_i_center != 0.0) {
        s.p_i_center = pressure_of_beta(s, s.beta_i_center);
        s.p_i_edge = s.p_i_center * required(pe_o_pc_i, group, "pe_o_pc_i");
    }
}

void read_table_switches(NamelistReader& input, Settings& s) {
    input.read_group("input_numerical", {{"numerical_opt", s.numerical_opt},
                                         {"numerical_n", s.numerical_n},
                                         {"numerical_p_iso", s.numerical_p_iso},
                                         {"numerical_p_e", s.numerical_p_e},
                                         {"numerical_p_i", s.numerical_p_i},
                                         {"numerical_f", s.numerical_f},
                                         {"numerical_omega", s.numerical_omega},
                                         {"omega_option", s.omega_option},
                                         {"numerical_mtheta", s.numerical_mtheta},
                                         {"numerical_psiprim", s.numerical_psiprim},
                                         {"numerical_psi_diff", s.numerical_psi_diff}});
}

void read_solver(NamelistReader& input, Settings& s) {
    // Read as a plain integer, since its sign carries a second choice besides the type.
    int bc_type = 0;
    const NamelistPlace group =
        input.read_group("input_solver", {{"n_min", s.n_min},
                                          {"n", s.n},
                                          {"min_it", s.min_it},
                                          {"max_it", s.max_it},
                                          {"accelerate", s.accelerate},
                                          {"accelerate_0", s.accelerate_0},
                                          {"fix_orp", s.fix_orp},
                                          {"fix_orp_0", s.fix_orp_0},
                                          {"bc_type", bc_type},
                                          {"max_orp", s.max_orp},
                                          {"bc_switch", s.bc_switch},
                                          {"restart", s.restart},
                                          {"jump_option", s.jump_option},
                                          {"lambda0_fix", s.lambda0_fix},
                                          {"dir_switch", s.dir_switch},
                                          {"delta_bern_fact", s.delta_bern_fact}});
    // The smallest int has no positive counterpart, and std::abs of it is undefined, so this test
    // must come before the next line.
    if (bc_type == std::numeric_limits<int>::min()) throw group.fault("bc_type", "is out of range");
    s.bc_type = static_cast<BcType>(std::abs(bc_type));
    // An input of -3 gives type 3 with the minimum search, and 3 gives type 3 with Newton's; 0
    // counts as not negative and takes Newton's too.
    s.bc_setup_option = bc_type < 0 ? FootSearch::minimum : FootSearch::newton;
    // A factor of 0 stands for 1, whether it was written or left by default.
    if (s.delta_bern_fact == 0.0) s.delta_bern_fact = 1.0;
}

void read_gravity(NamelistReader& input, Settings& s) {
    input.read_group("input_gravity", {{"gravity_type", s.gravity_type},
                                       {"g_gravity", s.g_gravity},
                                       {"m_gravity", s.m_gravity},
                                       {"kepler_omega", s.kepler_omega}});
}

void read_output(NamelistReader& input, Settings& s) {
    std::array<double, kVnormEntries> q_vnorm{};
    // Entries that the input leaves out must hold the end mark; with 0 in them the loop below
    // would take all 99 as surfaces.
    q_vnorm.fill(kNoVnorm);
    std::array<std::string, kVnormEntries> vnorm_label;
    const NamelistPlace group =
        input.read_group("input_output", {{"write_all", s.write_all},
                                          {"write_all_bin", s.write_all_bin},
                                          {"write_tf_roots", s.write_tf_roots},
                                          {"q_vnorm", q_vnorm},
                                          {"vnorm_label", vnorm_label}});

    // The list ends at the first 99, written or left by the fill: if only q_vnorm(1) and
    // q_vnorm(3) are given, the third is not taken. The exact comparison works because 99 has an
    // exact double.
    for (std::size_t k = 0; k < kVnormEntries && q_vnorm[k] != kNoVnorm; ++k) {
        // The cut comes first because it can leave blanks at the end: "core    x" is cut to "core
        // " and then becomes "core".
        std::string label = without_trailing_blanks(vnorm_label[k].substr(0, kLabelLength));
        // Each label names a file of its own.
        const auto same = std::ranges::find(s.vnorm, label, &NormalVelocityRequest::vnorm_label);
        // Labels left out are empty and equal to each other, so at most one surface can go without
        // a label.
        if (same != s.vnorm.end()) {
            // Each earlier pass added one request, so a position in s.vnorm is also the index of
            // its entry. Both numbers are shown from 1, as the input counts them.
            throw group.fault("vnorm_label", concat("entries ", same - s.vnorm.begin() + 1, " and ",
                                                    k + 1, " are both ", excerpt(label),
                                                    ": each surface needs a label of its own"));
        }
        s.vnorm.push_back({q_vnorm[k], std::move(label)});
    }
    // A label becomes part of a file name.
    for (const std::string& label : vnorm_label) {
        // Tests the uncut text of all 99 entries, so a bad character behind the eighth, or in a
        // label past the end of the list, stops the run too.
        if (std::ranges::any_of(label,
                                [](char c) { return c == '/' || c == '\\' || is_control(c); })) {
            throw group.fault(
                "vnorm_label",
                concat(excerpt(label), " holds a path separator or a control character"));
        }
    }
}

}  // namespace

// The order of the calls is fixed twice over. The reader never goes back, so it must match the
// order of the groups in the text; and later groups use values of earlier ones, as
// read_p_d_profile does with mass, b_phi_zero and mu_mag. Any fault leaves as an exception, so a
// caller gets settings from all ten groups or none. Text behind the last group is not read.
Settings parse_settings(std::string_view text) {
    NamelistReader input(text, kInputFile);
    Settings settings;
    read_which(input, settings);
    read_triangularity(input, settings);
    read_constants(input, settings);
    read_flow(input, settings);
    read_magnetic(input, settings);
    read_p_d_profile(input, settings);
    read_table_switches(input, settings);
    read_solver(input, settings);
    read_gravity(input, settings);
    read_output(input, settings);
    return settings;
}

}  // namespace nuva
