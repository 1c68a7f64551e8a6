#include "settings/validate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/number_form.h"
#include "base/stop.h"
#include "settings/tables.h"

namespace nuva {
namespace {

constexpr int kHighestHarmonic = 20;

// A boundary table is fitted by quadratic B-splines.
constexpr int kFewestBoundaryPoints = 3;
constexpr int kMostBoundaryPoints = 100'000;

template <class Number>
Stop bad_key(std::string_view key, Number value, std::string_view rule,
             std::vector<std::string> report = {}) {
    return Stop(concat(kInputFile, ": ", key, " is ", value, " and must ", rule),
                std::move(report));
}

void require_positive(std::string_view key, double value) {
    if (value <= 0.0) throw bad_key(key, value, "be positive");
}

/// The enthalpy is γ/(γ − 1) p/ρ.
void require_adiabatic_index(std::string_view key, double gamma) {
    if (gamma == 1.0) throw bad_key(key, gamma, "differ from 1");
}

void require_finite(std::initializer_list<double> derived, std::string_view keys) {
    if (!std::ranges::all_of(derived, [](double value) { return std::isfinite(value); })) {
        throw Stop(concat(kInputFile, ": a value derived from ", keys, " overflows"));
    }
}

void validate_constants(const Settings& s) {
    require_positive("mu_mag", s.mu_mag);
    require_positive("rmajor", s.rmajor);
    // One fluid needs these two only for the number density and the temperature that it writes.
    if (s.two_fluid() || s.write_all) {
        require_positive("mass", s.mass);
        require_positive("ev", s.ev);
    }
    // Even beside a table, it sets the tolerance of the two-fluid density roots.
    if (s.two_fluid() || !s.numerical_n) require_positive("dcenter", s.dcenter);

    require_adiabatic_index("gamma", s.gamma);
    // The sound speed of one fluid is √(γ p/ρ).
    require_positive("gamma", s.gamma);
    if (s.two_fluid()) {
        require_adiabatic_index("gamma_e", s.gamma_e);
        require_adiabatic_index("gamma_i", s.gamma_i);
        // The sound speed of two fluids is √((γe pe + γi pi)/ρ).
        require_positive("gamma_e", s.gamma_e);
        require_positive("gamma_i", s.gamma_i);
    }
}

void validate_derived(const Settings& s) {
    require_finite({s.fvacuum, s.fcenter}, "rmajor, b_phi_zero and fc_o_fv");
    require_finite({s.dedge}, "dcenter and de_o_dc");
    require_finite({s.d_tf_center, s.d_tf_edge}, "dcenter, de_o_dc and mass");
    require_finite({s.pcenter, s.pedge}, "b_phi_zero, mu_mag, beta_center and pe_o_pc");
    require_finite({s.p_e_center, s.p_e_edge}, "b_phi_zero, mu_mag, beta_e_center and pe_o_pc_e");
    require_finite({s.p_i_center, s.p_i_edge}, "b_phi_zero, mu_mag, beta_i_center and pe_o_pc_i");
}

/// Where the one-fluid pressure table comes from.
std::string pressure_table(const Settings& s) {
    if (s.input_eqdsk) return concat("the pressure of ", s.eqdsk_file);
    if (!s.p_iso_summed) return "p_iso.dat";
    return concat("the sum of ", s.numerical_p_e ? "p_e.dat" : "the electron pressure law", " and ",
                  s.numerical_p_i ? "p_i.dat" : "the ion pressure law");
}

/// A pressure on the boundary, and the keys or the file from which it comes.
struct EdgePressure {
    std::string_view name;
    double value;
    std::string source;
};

/// The pressure where the density law takes its edge value.
EdgePressure edge_pressure(std::string_view name, bool tabulated, const BSpline& table,
                           std::string table_file, double law_edge, std::string_view law_keys) {
    if (tabulated) return {name, table.first().y, std::move(table_file)};
    return {name, law_edge, std::string(law_keys)};
}

/// The density on the boundary. The enthalpy divides a pressure by it, and the entropy by `weight`
/// times its power `gamma`.
struct EdgeDensity {
    double value;
    std::string_view keys;
    double gamma;
    std::string_view gamma_key;
    double weight = 1.0;
};

void require_finite_quotients(const EdgePressure& pressure, const EdgeDensity& density) {
    if (!(pressure.value > 0.0)) return;  // the pressure checks name the pressure keys
    const bool enthalpy = std::isfinite(pressure.value / density.value);
    if (enthalpy &&
        std::isfinite(pressure.value / (density.weight * std::pow(density.value, density.gamma)))) {
        return;
    }
    std::string keys = concat(pressure.source, ", ", density.keys,
                              enthalpy ? concat(", ", density.gamma_key) : "");
    keys.replace(keys.rfind(", "), 2, " or ");
    throw Stop(concat(kInputFile, ": the profiles divide the ", pressure.name,
                      " on the boundary by the density there",
                      enthalpy ? concat(" to the power ", density.gamma_key) : "",
                      ", and overflow: change ", keys));
}

void validate_edge_density(const Settings& s) {
    if (s.numerical_n) return;
    if (!(s.dedge > 0.0)) {
        throw Stop(concat(kInputFile,
                          ": de_o_dc must be above 0: the profiles divide by the edge density, "
                          "de_o_dc times dcenter"));
    }
    require_finite_quotients(
        edge_pressure("pressure", s.numerical_p_iso, s.p_iso_data, pressure_table(s), s.pedge,
                      "beta_center, pe_o_pc, b_phi_zero, mu_mag"),
        {s.dedge, "de_o_dc, dcenter", s.gamma, "gamma"});
    if (!s.two_fluid()) return;

    const double n_edge = s.dedge / s.mass;
    constexpr std::string_view kNumberDensity = "de_o_dc, dcenter, mass";
    require_finite_quotients(
        edge_pressure("electron pressure", s.numerical_p_e, s.p_e_data, "p_e.dat", s.p_e_edge,
                      "beta_e_center, pe_o_pc_e, b_phi_zero, mu_mag"),
        {n_edge, kNumberDensity, s.gamma_e, "gamma_e", s.mass});
    require_finite_quotients(
        edge_pressure("ion pressure", s.numerical_p_i, s.p_i_data, "p_i.dat", s.p_i_edge,
                      "beta_i_center, pe_o_pc_i, b_phi_zero, mu_mag"),
        {n_edge, kNumberDensity, s.gamma_i, "gamma_i", s.mass});
}

/// The least pressure of the law, which runs from pedge on the boundary to pcenter on the axis, or
/// of the table, which the run takes over the normalised flux from 0 to 1 and holds at its ends
/// beyond.
double least_pressure(const Settings& s) {
    if (!s.numerical_p_iso) return std::min(s.pedge, s.pcenter);
    const BSpline& table = s.p_iso_data;
    return std::min({table.first().y, table.last().y, table.least_value(0.0, 1.0)});
}

/// A law edge + (center - edge) x^exponent of the normalised flux x, which is 0 at the plasma edge.
struct PowerLaw {
    std::string_view key;  ///< of the exponent
    double exponent;
    std::string_view name;
    double edge;
    double center;
};

/// A negative exponent makes the law infinite just inside the plasma edge, unless its ends are
/// equal and it is a constant.
void require_bounded(const PowerLaw& law, std::string_view condition = "") {
    if (!(law.exponent < 0.0) || law.edge == law.center) return;
    throw bad_key(law.key, law.exponent,
                  concat("be 0 or more", condition, ": the ", law.name,
                         " law raises the normalised flux to this power, and that flux is 0 at "
                         "the plasma edge"));
}

/// Whether a pressure follows its power law, rather than a table or the quartic law.
bool follows_power_law(bool tabulated, PressureLaw law) {
    return !tabulated && law != PressureLaw::quartic;
}

/// The power laws that the run takes its profiles from.
void validate_exponents(const Settings& s) {
    if (!s.numerical_n) require_bounded({"alpha_rho", s.alpha_rho, "density", s.dedge, s.dcenter});
    // Two fluids solve for one fluid first. A restart of theirs has no such start: only the first
    // guess of its flux difference comes from the one-fluid laws, and the solve forgets it.
    const bool uses_total_pressure = !s.two_fluid() || !s.restart;
    if (uses_total_pressure && follows_power_law(s.numerical_p_iso, s.p_opt)) {
        require_bounded({"alpha", s.alpha, "pressure", s.pedge, s.pcenter});
    }
    if (s.two_fluid() || s.p_iso_summed) {
        if (follows_power_law(s.numerical_p_e, s.p_e_opt)) {
            require_bounded({"alpha_e", s.alpha_e, "electron pressure", s.p_e_edge, s.p_e_center});
        }
        if (follows_power_law(s.numerical_p_i, s.p_i_opt)) {
            require_bounded({"alpha_i", s.alpha_i, "ion pressure", s.p_i_edge, s.p_i_center});
        }
    }
    if (!s.numerical_f && s.f_opt == FieldLaw::power) {
        require_bounded({"kappa", s.kappa, "field", s.fvacuum, s.fcenter}, " when f_opt is 1");
    }
    if (!s.numerical_omega && !s.kepler_omega && !s.numerical_mphi) {
        require_bounded(
            {"alpha_mphi", s.alpha_mphi, "toroidal Mach number", s.mphi_min, s.mach_phi_max});
    }
}

/// The summary of the G-EQDSK files that one fluid writes gives the flux and the current in units
/// of b_phi_zero. The betas of both models are measured by the field on the plasma edge, or by
/// b_phi_zero where that is 0, as every field law makes it when b_phi_zero is 0.
void require_reference_field(const Settings& s) {
    if (s.b_phi_zero != 0.0) return;
    if (!s.two_fluid()) {
        throw bad_key("b_phi_zero", s.b_phi_zero,
                      "differ from 0: the summary of eqdsk_NUVA.out gives the flux and the current "
                      "in units of it");
    }
    if (s.numerical_f && s.f_data.first().y != 0.0) return;
    throw bad_key("b_phi_zero", s.b_phi_zero,
                  concat("differ from 0 where the toroidal field on the plasma edge is 0, as ",
                         s.numerical_f ? "b0.dat" : "the field law",
                         " makes it: the betas then divide the pressure by the square of "
                         "b_phi_zero"));
}

/// The laws that divide by a key, or take a root or a power that it can make non-finite.
void validate_laws(const Settings& s) {
    if (shapes_mach_theta(s.broot) && s.b_phi_zero == 0.0) {
        throw bad_key(
            "b_phi_zero", s.b_phi_zero,
            "differ from 0 when broot is 4 or 5: the poloidal Mach number is scaled by it");
    }
    // Where the law or the table is not positive, the pressure is 1e-10 pedge.
    if (!s.two_fluid() && !(s.pedge > 0.0) && !(least_pressure(s) > 0.0)) {
        throw Stop(concat(kInputFile, ": ",
                          s.numerical_p_iso
                              ? concat(pressure_table(s), " falls to ",
                                       static_cast<float>(least_pressure(s)), ", and then ")
                              : "",
                          "beta_center, pe_o_pc and b_phi_zero must be positive: the Bernoulli "
                          "function needs a positive pressure"));
    }
    require_reference_field(s);
    if (!s.numerical_f && s.f_opt == FieldLaw::reversed_field && s.kappa < 0.0) {
        throw bad_key("kappa", s.kappa,
                      "be 0 or more when f_opt is 5: the field law raises 1 - psi/psic to this "
                      "power, which is 0 on the axis");
    }
    validate_exponents(s);
    if (s.kepler_omega && !s.numerical_omega && s.g_gravity * s.m_gravity < 0.0) {
        throw Stop(concat(kInputFile, ": g_gravity times m_gravity is ", s.g_gravity * s.m_gravity,
                          " and must not be negative with kepler_omega: the rotation is its "
                          "square root"));
    }
}

/// A negative factor steps away from the solution. From 2 on, the point relaxation shrinks the
/// error by no factor below |factor - 1|, so it cannot converge.
void require_relaxation(std::string_view key, double factor) {
    if (factor < 0.0) {
        throw bad_key(key, factor, "not be negative: each step of the solve is taken times it");
    }
    if (factor >= 2.0) {
        const std::string rule =
            concat("be below 2: the point relaxation shrinks the error by no factor below ", key,
                   " - 1, so the solve cannot converge");
        throw bad_key(key, factor, rule);
    }
}

void validate_relaxation(const Settings& s) {
    if (!s.solves_levels()) return;
    if (s.relaxes_by_fix_orp(s.n)) require_relaxation("fix_orp", s.fix_orp);
    // A two-fluid solve starts from a one-fluid one on its coarsest grid.
    if (!s.two_fluid() || s.restart) return;
    const int start = s.broot == RootChoice::transonic ? s.inter_switch : s.n_min;
    if (one_fluid_start(s, start).relaxes_by_fix_orp(start)) {
        require_relaxation("fix_orp_0", s.fix_orp_0);
    }
}

/// The jump integrals enclose the density step that the smoothed solver leaves. Only one fluid
/// reports them.
void validate_jump_integrals(const Settings& s) {
    if (s.two_fluid() || !s.takes_jump_integrals() || s.smooths_level(s.n)) return;
    if (s.jump_option != JumpOption::smoothed) {
        throw bad_key("jump_option", code(s.jump_option),
                      "be -7 when broot is 0: -5, -6 and the numbers below -7 solve nothing, and "
                      "leave no density step for the jump integrals");
    }
    throw Stop(concat(kInputFile, ": n is ", s.n, " and inter_switch ", s.inter_switch,
                      ", so no grid is smoothed and the jump integrals have no density step to "
                      "enclose: with jump_option -7 and broot 0, make inter_switch at most n"));
}

void validate_box(const Settings& s) {
    require_positive("x_size", s.x_size);
    require_positive("z_size", s.z_size);
    require_finite({std::abs(s.rcenter) + s.x_size}, "rcenter and x_size");
    require_finite({std::abs(s.zcenter) + s.z_size}, "zcenter and z_size");
}

void validate_point_count(int count) {
    if (count < kFewestBoundaryPoints) {
        throw bad_key("theta_points_max", count, concat("be at least ", kFewestBoundaryPoints),
                      too_few_points(count, kFewestBoundaryPoints));
    }
    if (count > kMostBoundaryPoints) {
        throw bad_key("theta_points_max", count, concat("be at most ", kMostBoundaryPoints));
    }
}

void validate_shape(const Settings& s) {
    switch (s.tri_type) {
        case Shape::rectangle:
        case Shape::ellipse:
            require_positive("a_elps", s.a_elps);
            require_positive("b_elps", s.b_elps);
            break;
        case Shape::cosine_series:
        case Shape::fourier_series:
            if (s.n_tri < 0 || s.n_tri > kHighestHarmonic) {
                throw bad_key("n_tri", s.n_tri, concat("lie between 0 and ", kHighestHarmonic));
            }
            break;
        case Shape::analytic_d:
            require_positive("a_elps", s.a_elps);
            require_positive("k_ellipt", s.k_ellipt);
            validate_point_count(s.theta_points_max);
            break;
        default: break;
    }
}

}  // namespace

void validate_solve(const Settings& settings) {
    if (settings.max_it < 1) throw bad_key("max_it", settings.max_it, "be at least 1");
    validate_relaxation(settings);
    validate_jump_integrals(settings);
}

void validate(const Settings& settings) {
    validate_constants(settings);
    validate_derived(settings);
    validate_edge_density(settings);
    validate_laws(settings);
    if (!fits_box(settings.grid_type)) validate_box(settings);
    if (!settings.input_eqdsk) validate_shape(settings);
}

}  // namespace nuva
