// Everything that a run is told: the keys of the input file with their defaults, the values derived
// from them and the tables that they select. docs/input.md describes the keys for users.
#pragma once

#include <string>
#include <vector>

#include "numerics/bspline.h"
#include "settings/run_state.h"
#include "settings/selectors.h"

namespace nuva {

inline constexpr const char* kInputFile = "NUVA2_inputfile.dat";

/// Number of boundary samples in the result files and in the search for the boundary's extent.
inline constexpr int kROfThetaPoints = 200;

/// A normal-velocity file that the input asks for.
struct NormalVelocityRequest {
    double q_vnorm = 0.0;
    std::string vnorm_label;
};

struct Settings {
    // &input_which
    bool input_eqdsk = false;
    std::string eqdsk_file;

    // &input_triangularity
    Shape tri_type = Shape::ellipse;
    int n_tri = 0;
    int theta_points_max = 0;
    double a_elps = 0.0;
    double b_elps = 0.0;
    double k_ellipt = 0.0;
    double delta_up = 0.0;
    double delta_down = 0.0;

    // &input_constants
    double rmajor = 0.0;
    double rcenter = 0.0;
    double zcenter = 0.0;
    double x_size = 0.0;
    double z_size = 0.0;
    GridType grid_type = GridType::uniform;
    int eq_type = 0;
    int data_dim = 0;  ///< accepted and not used: a table is as long as its file
    bool numerical = false;
    RootChoice broot = RootChoice::transonic;
    double mass = 0.0;
    double me_ov_mi = 0.0;
    double pe_ov_p = 0.5;
    double ev = 0.0;

    // &input_flow
    double mach_phi_max = 0.0;
    double alpha_mphi = 0.0;
    double mphi_min = 0.0;
    double mach_theta_max_initial = 0.0;  ///< the key `mach_theta_max`, or what its table implies
    double mach_theta_edge = 0.0;
    double t_mth = 0.0;
    double w_mth = 0.0;
    int enforce_static = 0;
    double omega_0 = 0.0;

    // &input_magnetic
    double b_phi_zero = 0.0;
    FieldLaw f_opt = FieldLaw::none;
    double kappa = 0.0;
    double eta_p = 0.0;
    double mu_rfp = 0.0;
    double mu_mag = 0.0;
    double psi_e_initial = 0.0;  ///< the key `psi_e`
    int inter_switch = 0;
    double z_eff_0 = 0.0;
    double delta_z_eff = 0.0;
    double z_eff_exp = 0.0;

    // &input_p_d_profile
    double gamma = 0.0;
    double gamma_i = 0.0;
    double gamma_e = 0.0;
    double dcenter = 0.0;
    double alpha = 0.0;
    double alpha_e = 0.0;
    double alpha_i = 0.0;
    double alpha_rho = 0.0;
    double beta_center = 0.0;
    double beta_e_center = 0.0;
    double beta_i_center = 0.0;
    PressureLaw p_opt = PressureLaw::power;
    PressureLaw p_e_opt = PressureLaw::power;
    PressureLaw p_i_opt = PressureLaw::power;

    // &input_numerical
    int numerical_opt = 0;
    bool numerical_n = false;
    bool numerical_p_iso = false;
    bool numerical_p_e = false;
    bool numerical_p_i = false;
    bool numerical_f = false;
    bool numerical_omega = false;
    int omega_option = 0;
    bool numerical_mtheta = false;
    bool numerical_psiprim = false;
    bool numerical_psi_diff = false;

    // &input_solver
    int n_min = 0;
    int n = 0;
    int min_it = 0;
    int max_it = 0;
    bool accelerate = false;
    bool accelerate_0 = false;
    double fix_orp = 0.0;
    double fix_orp_0 = 0.0;
    BcType bc_type{};  ///< the magnitude of the key; its sign is `bc_setup_option`
    double max_orp = 0.0;
    int bc_switch = 0;
    bool restart = false;
    JumpOption jump_option = JumpOption::unsolved;
    double lambda0_fix = 0.0;  ///< accepted and not used
    int dir_switch = 0;        ///< accepted and not used
    double delta_bern_fact = 1.0;

    // &input_gravity
    Gravity gravity_type = Gravity::none;
    double g_gravity = 0.0;
    double m_gravity = 0.0;
    bool kepler_omega = false;

    // &input_output
    bool write_all = false;
    bool write_all_bin = false;
    bool write_tf_roots = false;
    std::vector<NormalVelocityRequest> vnorm;  ///< the leading entries of the two array keys

    // Derived from the keys.
    FootSearch bc_setup_option = FootSearch::newton;
    double fvacuum = 0.0;      ///< F = R Bφ on the boundary [T m]
    double fcenter = 0.0;      ///< F on the axis
    double dedge = 0.0;        ///< mass density on the boundary [kg/m³]
    double d_tf_center = 0.0;  ///< number density on the axis [1/m³]
    double d_tf_edge = 0.0;
    double pcenter = 0.0;  ///< pressure on the axis [Pa]
    double pedge = 0.0;
    double p_e_center = 0.0;
    double p_e_edge = 0.0;
    double p_i_center = 0.0;
    double p_i_edge = 0.0;
    bool numerical_mphi = false;  ///< `mphi_data` holds a Mach number, not a frequency
    bool p_iso_summed = false;    ///< `p_iso_data` is p_e + p_i, from their tables or laws
    bool d_tf_num = false;        ///< `d_data` holds the number density, not the mass density
    double mach_theta_num = 0.0;  ///< the amplitude at which `mtheta_data` is taken as it stands
    bool static_equi = false;     ///< the profiles describe a plasma at rest
    bool box_fitted = false;      ///< the box lies about the boundary, whatever its keys say
    /// A one-fluid solve that starts a two-fluid run, whose relaxation keys end in _0.
    bool starts_two_fluid = false;

    // Profiles over the normalised flux, which is 0 on the boundary and 1 on the axis.
    BSpline d_data;
    BSpline p_iso_data;
    BSpline p_e_data;
    BSpline p_i_data;
    BSpline f_data;  ///< B0 = F / rmajor
    BSpline mphi_data;
    BSpline mtheta_data;
    BSpline psiprim_data;

    // Boundary values over the poloidal angle.
    BSpline psib_data;
    BSpline edge_psi_diff_data;

    // For each grid size: the size, then its cell widths as fractions of the box.
    std::vector<double> dx_ext;
    std::vector<double> dz_ext;

    bool two_fluid() const { return eq_type >= 10; }
    bool two_curve() const { return tri_type == Shape::two_curves; }

    /// `jump_option` 0 and -7 solve the grid levels; any other leaves the initial guess.
    bool solves_levels() const {
        return jump_option == JumpOption::standard || jump_option == JumpOption::smoothed;
    }
    /// Whether a level of `size` points takes the solver that smooths the density step.
    bool smooths_level(int size) const {
        return jump_option == JumpOption::smoothed && broot == RootChoice::transonic &&
               size >= inter_switch;
    }
    /// Whether the diagnostics integrate the poloidal field about that step: from jump_option -5
    /// down, a transonic solve counts as smoothed.
    bool takes_jump_integrals() const {
        return broot == RootChoice::transonic && code(jump_option) <= -5;
    }
    /// Whether the solver that a level of `size` points takes keeps to `fix_orp` from
    /// `inter_switch` points on, and is never capped by `max_orp`: the two-fluid solvers and the
    /// smoothed one are.
    bool fixes_fine_levels(int size) const { return two_fluid() || smooths_level(size); }
    /// Whether `fix_orp` rather than the automatic schedule relaxes a level of `size` points:
    /// every level without `accelerate`, and from `inter_switch` points on the levels of the
    /// solvers that keep to it there.
    bool relaxes_by_fix_orp(int size) const {
        return !accelerate || (fixes_fine_levels(size) && size >= inter_switch);
    }
};

/// Order of the B-splines through the profile and boundary-value tables (cubic).
inline constexpr int kTableOrder = 4;

/// The state from which a run starts.
inline RunState initial_state(const Settings& settings) {
    RunState state;
    state.mach_theta_max = settings.mach_theta_max_initial;
    state.psi_e = settings.psi_e_initial;
    // The first guess must rise above the flux of the interface, or it holds no plasma.
    if (settings.two_curve() && state.psi_e >= state.psic) {
        state.psic += state.psi_e;
        state.psi_max = state.psic;
    }
    if (settings.two_curve() && settings.bc_type == BcType::flux_with_vacuum) {
        state.psic_13 = state.psic - state.psi_e;
    }
    return state;
}

/// The settings of the one-fluid solve from which a two-fluid run starts, on up to n points.
inline Settings one_fluid_start(Settings settings, int n) {
    settings.eq_type = 1;
    settings.n = n;
    settings.fix_orp = settings.fix_orp_0;
    settings.accelerate = settings.accelerate_0;
    settings.starts_two_fluid = true;
    const BcType type = settings.bc_type;
    if (prescribes_edge_flow(type) || type == BcType::plain_rotating ||
        type == BcType::coarse_mirror_rotating) {
        settings.bc_type = BcType::plain;
    }
    return settings;
}

}  // namespace nuva
