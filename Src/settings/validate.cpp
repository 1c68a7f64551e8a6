#include "settings/validate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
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
    if (s.two_fluid()) {
        require_adiabatic_index("gamma_e", s.gamma_e);
        require_adiabatic_index("gamma_i", s.gamma_i);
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

void validate(const Settings& settings) {
    validate_constants(settings);
    validate_derived(settings);
    if (!fits_box(settings.grid_type)) validate_box(settings);
    if (!settings.input_eqdsk) validate_shape(settings);
}

}  // namespace nuva
