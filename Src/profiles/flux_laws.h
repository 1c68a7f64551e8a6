// The profile laws and table look-ups from which all flux functions are made. Each law gives its
// derivative with respect to ψ too. All is inline, so that a caller that reads only the value does
// not pay for the slope.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/constants.h"
#include "numerics/value_and_slope.h"
#include "profiles/profiles.h"

namespace nuva {

/// What the sound speed is made of.
struct Medium {
    ValueAndSlope density;    ///< [kg/m³]
    ValueAndSlope stiffness;  ///< γp, summed over the species

    ValueAndSlope sound_speed() const { return square_root(stiffness / density); }
};

/// A table keeps its first value up to `edge` and its last from 1 on. Below `slope_from` its slope
/// is that at `slope_from`, and from 1 on that at `axis_slope_at`.
struct TableEnds {
    double edge;
    double axis_slope_at;
    double slope_from = edge;
    bool holds_at_edge = true;  ///< whether the first value holds at `edge` itself
};

/// The laws at one flux.
class FluxLaws {
  public:
    FluxLaws(const Profiles& profiles, double psi)
        : settings_(profiles.settings()),
          state_(profiles.state()),
          psi_(psi),
          // Without a prescribed boundary flux, a ghost point's flux mirrors one in the plasma.
          sign_(psi < 0.0 && !prescribes_boundary_flux(settings_.bc_type) ? -1.0 : 1.0),
          x_(sign_ * psi),
          xn_(x_ / state_.psi_max),
          edge_flux_(state_.fraction * state_.psi_max) {}

    ValueAndSlope density() {
        const Settings& s = settings_;
        if (s.numerical_n) {
            const ValueAndSlope table = look_up(s.d_data, xn_, kUsualEnds);
            return (s.d_tf_num ? s.mass : 1.0) * with_sign(table, psi_ < 0.0 ? -1.0 : 1.0);
        }
        if (psi_ <= edge_flux_) return {s.dedge, 0.0};
        if (psi_ > state_.psi_max) return {s.dcenter, 0.0};
        return power_law(s.dedge, s.dcenter, s.alpha_rho, xn_, state_.psi_max);
    }

    ValueAndSlope pressure() {
        const Settings& s = settings_;
        return pressure_from_interface(
            {s.numerical_p_iso, s.p_iso_data, s.p_opt, s.pedge, s.pcenter, s.alpha});
    }

    ValueAndSlope electron_pressure() {
        const Settings& s = settings_;
        return pressure_from_interface(
            {s.numerical_p_e, s.p_e_data, s.p_e_opt, s.p_e_edge, s.p_e_center, s.alpha_e});
    }

    /// The one law of the signed flux itself. Its table may begin inside the plasma.
    ValueAndSlope ion_pressure() {
        const Settings& s = settings_;
        const double first = s.numerical_p_i ? s.p_i_data.first().x : 0.0;
        return pressure_law(
            {s.numerical_p_i, s.p_i_data, s.p_i_opt, s.p_i_edge, s.p_i_center, s.alpha_i}, psi_,
            state_.psi_max, {first, kUsualEnds.axis_slope_at});
    }

    Medium one_fluid_medium() { return {density(), settings_.gamma * pressure()}; }

    Medium two_fluid_medium() {
        return {density(),
                settings_.gamma_e * electron_pressure() + settings_.gamma_i * ion_pressure()};
    }

    Medium medium() { return settings_.two_fluid() ? two_fluid_medium() : one_fluid_medium(); }

    ValueAndSlope bzero() {
        const Settings& s = settings_;
        const double x = from_interface();
        const double xn = x / state_.psi_max;
        if (s.numerical_f) {
            return with_sign(look_up(s.f_data, xn, kFieldEnds), xn <= 0.0 ? 0.0 : sign_);
        }
        const ValueAndSlope field = field_law(x, xn);
        return psi_ < edge_flux_ ? ValueAndSlope{s.b_phi_zero, 0.0} : field;
    }

    /// Rises from its edge value over the width `w_mth`, starting at `t_mth`, and falls to 0.
    ValueAndSlope mach_thetahat() const {
        const Settings& s = settings_;
        if (s.numerical_mtheta) return tabulated_mach_theta();
        if (xn_ <= s.t_mth) return {s.mach_theta_edge, 0.0};
        if (xn_ >= s.t_mth + 2.0 * s.w_mth) return {};
        const ValueAndSlope u = ValueAndSlope{xn_ - s.t_mth, dxn_dpsi()} / s.w_mth;
        if (u.value > 1.0) return fall_from_peak(u);
        return s.mach_theta_edge +
               (state_.mach_theta_max - s.mach_theta_edge) * (u * u * (3.0 - 2.0 * u));
    }

    ValueAndSlope mach_theta() {
        if (!shapes_mach_theta(settings_.broot)) return peaked_mach_theta();
        return bzero() * mach_thetahat() / settings_.b_phi_zero;
    }

    ValueAndSlope mach_phi(const Medium& medium, ValueAndSlope mach_theta) {
        const Settings& s = settings_;
        if (s.numerical_omega || s.kepler_omega) {
            const ValueAndSlope speed = with_sign(medium.sound_speed(), sign_);
            return with_sign(s.rmajor * given_rotation() / speed + mach_theta, sign_);
        }
        if (s.numerical_mphi) return with_sign(look_up(s.mphi_data, xn_, {0.0, 1.0}), sign_);
        if (s.mach_phi_max == s.mphi_min || xn_ > 1.0 || psi_ <= edge_flux_)
            return {s.mphi_min, 0.0};
        return power_law(s.mphi_min, s.mach_phi_max, s.alpha_mphi, xn_, state_.psi_max);
    }

    /// M_θ/B0, the factor that the poloidal flow functions of both models share.
    ValueAndSlope mach_per_field() {
        if (settings_.f_opt == FieldLaw::none) return {};
        if (shapes_mach_theta(settings_.broot)) return mach_thetahat() / settings_.b_phi_zero;
        const ValueAndSlope mach = peaked_mach_theta();
        if (is_zero(mach)) return {};
        const ValueAndSlope field = bzero();
        return with_sign(mach / field, field.value == 0.0 ? 0.0 : 1.0);
    }

  private:
    static constexpr TableEnds kUsualEnds{.edge = 1e-6, .axis_slope_at = 0.999999};
    /// The field has a slope wherever the flux is positive.
    static constexpr TableEnds kFieldEnds{
        .edge = kUsualEnds.edge, .axis_slope_at = kUsualEnds.axis_slope_at, .slope_from = 0.0};
    /// The rotation frequency follows its fit from the edge itself on.
    static constexpr TableEnds kRotationEnds{
        .edge = kUsualEnds.edge, .axis_slope_at = 1.0, .holds_at_edge = false};

    struct PressureProfile {
        bool tabulated;
        const BSpline& table;
        PressureLaw law;
        double edge;
        double center;
        double exponent;
    };

    static ValueAndSlope with_sign(ValueAndSlope f, double sign) {
        return {f.value, sign == 0.0 ? 0.0 : sign * f.slope};
    }

    double dxn_dpsi() const { return sign_ / state_.psi_max; }

    /// Between two curves, pressure and field count the flux from the inner one.
    double from_interface() const { return settings_.two_curve() ? x_ - state_.psi_e : x_; }

    ValueAndSlope look_up(const BSpline& table, double xn, TableEnds ends) const {
        const bool at_edge = ends.holds_at_edge ? !(xn > ends.edge) : !(xn >= ends.edge);
        const bool at_axis = xn >= 1.0;
        const double slope_at = at_axis                ? ends.axis_slope_at
                                : xn > ends.slope_from ? xn
                                                       : ends.slope_from;
        const ValueAndSlope fit = table.value_and_slope(table.clamp(slope_at));
        return {at_edge   ? table.first().y
                : at_axis ? table.last().y
                          : fit.value,
                fit.slope / state_.psi_max};
    }

    /// edge + (center - edge) u^exponent, where u runs from 0 to 1 as t = x/scale runs from
    /// `fraction` to 1. Successive laws of the same u share its logarithm.
    ValueAndSlope power_law(double edge, double center, double exponent, double t, double scale) {
        const double span = 1.0 - state_.fraction;
        const double rise = center - edge;
        if (!(t > state_.fraction)) {
            if (t < state_.fraction) return {edge, 0.0};
            return {exponent == 0.0 ? center : edge, exponent == 1.0 ? rise / (span * scale) : 0.0};
        }
        if (t != logged_) {
            logged_ = t;
            logarithm_ = std::log(state_.fraction == 0.0 ? t : (t - state_.fraction) / span);
        }
        const double part = rise * std::exp(exponent * logarithm_);
        return {edge + part, part * (exponent / ((t - state_.fraction) * scale))};
    }

    ValueAndSlope pressure_from_interface(const PressureProfile& profile) {
        return with_sign(pressure_law(profile, from_interface(), state_.psic_13, kUsualEnds),
                         sign_);
    }

    ValueAndSlope pressure_law(const PressureProfile& profile, double x, double scale,
                               TableEnds ends) {
        const double t = x / scale;
        ValueAndSlope p{profile.edge, 0.0};
        if (profile.tabulated) {
            p = look_up(profile.table, x / state_.psi_max, ends);
        } else if (profile.law == PressureLaw::quartic) {
            const ValueAndSlope u{t, 1.0 / scale};
            p = profile.edge +
                (profile.center - profile.edge) * (u * u * (6.0 - u * (8.0 - 3.0 * u)));
        } else if (t > 1.0) {
            p.value = profile.center;
        } else if (psi_ >= edge_flux_) {
            p = power_law(profile.edge, profile.center, profile.exponent, t, scale);
            if (psi_ == 0.0) p.slope = 0.0;
        }
        if (p.value <= 0.0) p.value = 1e-10 * profile.edge;
        return p;
    }

    ValueAndSlope field_law(double x, double xn) {
        const Settings& s = settings_;
        switch (s.f_opt) {
            case FieldLaw::none: return {};
            case FieldLaw::power: {
                ValueAndSlope f = power_law(s.fvacuum, s.fcenter, s.kappa, xn, state_.psi_max);
                if (x > state_.psi_max) f.value = s.fcenter;
                return with_sign(f / s.rmajor, sign_);
            }
            case FieldLaw::pressure_balance:
                return square_root(square(s.fvacuum) -
                                   2.0 * s.eta_p * s.mu_mag * square(s.rmajor) * pressure()) /
                       s.rmajor;
            case FieldLaw::reversed_field: {
                const double t =
                    (std::abs(psi_) > state_.psi_max ? state_.psi_max : x) / state_.psic_13;
                const double rest = std::max(1.0 - t, 0.0);
                const double decay = std::pow(rest, s.kappa);
                return {
                    s.b_phi_zero * (1.0 + s.mu_rfp * (rest * decay / (s.kappa + 1.0) + t - 1.0)),
                    sign_ * s.b_phi_zero * s.mu_rfp * (1.0 - decay) / state_.psic_13};
            }
        }
        stop_for_field_law(s.f_opt);
    }

    [[noreturn]] static void stop_for_field_law(FieldLaw f_opt);

    /// The limiter scales a tabulated Mach number as a whole.
    ValueAndSlope tabulated_mach_theta() const {
        if (settings_.mach_theta_num == 0.0) return {};
        return state_.mach_theta_max / settings_.mach_theta_num *
               with_sign(look_up(settings_.mtheta_data, xn_, kUsualEnds), sign_);
    }

    /// The cubic from the peak at u = 1 to 0 at u = 2, flat at both ends.
    ValueAndSlope fall_from_peak(ValueAndSlope u) const {
        const ValueAndSlope rest = 2.0 - u;
        return state_.mach_theta_max * (rest * rest * (3.0 - 2.0 * rest));
    }

    /// Rises from its edge value to the peak at `t_mth`, and falls to 0 at twice that.
    ValueAndSlope peaked_mach_theta() const {
        const Settings& s = settings_;
        if (s.numerical_mtheta) return tabulated_mach_theta();
        if (x_ <= 0.0) return {s.mach_theta_edge, 0.0};
        if (xn_ >= 2.0 * s.t_mth) return {};
        const ValueAndSlope u = ValueAndSlope{xn_, dxn_dpsi()} / s.t_mth;
        if (u.value > 1.0) return fall_from_peak(u);
        return s.mach_theta_edge + (state_.mach_theta_max - s.mach_theta_edge) * (u * (2.0 - u));
    }

    /// The rotation frequency from its table, or else Kepler's at `rmajor`.
    ValueAndSlope given_rotation() const {
        const Settings& s = settings_;
        if (!s.numerical_omega) return {std::sqrt(s.g_gravity * s.m_gravity / cube(s.rmajor)), 0.0};
        return with_sign(look_up(s.mphi_data, xn_, kRotationEnds),
                         xn_ < kRotationEnds.edge ? 0.0 : 1.0);
    }

    const Settings& settings_;
    const RunState& state_;
    double psi_;
    double sign_;       ///< dx/dψ
    double x_;          ///< the argument of the laws
    double xn_;         ///< x/psi_max
    double edge_flux_;  ///< up to here the laws keep their boundary values
    double logged_ = std::numeric_limits<double>::quiet_NaN();
    double logarithm_ = 0.0;
};

/// The two Mach numbers at one flux, and what follows from them in both models.
struct Flow {
    Flow(FluxLaws& laws, const Medium& medium, double rmajor)
        : mach_theta(laws.mach_theta()), mach_phi(laws.mach_phi(medium, mach_theta)) {
        const ValueAndSlope rotation = mach_phi - mach_theta;
        if (!is_zero(rotation)) omega = rotation / rmajor * medium.sound_speed();
    }

    /// The flow's share of the Bernoulli function, in units of the squared sound speed.
    ValueAndSlope kinetic() const { return mach_phi * (mach_theta - 0.5 * mach_phi); }

    ValueAndSlope mach_theta;
    ValueAndSlope mach_phi;
    ValueAndSlope omega;
};

}  // namespace nuva
