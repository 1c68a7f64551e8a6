// The two-fluid Bernoulli equation at one grid point, as a function of the number density alone:
//
//     B(n) = H/m - (Φ|∇Ψ|/(Rn))²/2 - u²/2 - Σ γ/(γ-1) S n^(γ-1) = 0,
//
// where u is the toroidal velocity of the ions and the sum runs over both species.
#pragma once

#include "geometry/derivatives.h"
#include "numerics/roots.h"
#include "profiles/level.h"

namespace nuva {

/// The ion flow function on the cell faces of the plasma points. Two points share each face.
class FaceFlow {
  public:
    FaceFlow(const TwoFluidProfiles& profiles, const Grid& grid, const Field& big_psi);

    /// On the four faces of a point; the centre is left 0.
    Cross around(Node node) const {
        const auto [i, j] = node;
        return {0.0, east_(i - 1, j), east_(i, j), north_(i, j - 1), north_(i, j)};
    }

  private:
    Field east_;
    Field north_;
};

/// The residual as a sum of powers of n, with all coefficients worked out for the root finders.
struct TwoFluidResidual {
    double energy = 0.0;      ///< H/m
    double poloidal = 0.0;    ///< (Φ|∇Ψ|/R)²/2
    double enthalpy_e = 0.0;  ///< γ S/(γ-1)
    double enthalpy_i = 0.0;
    double exponent_e = 0.0;  ///< γ - 1
    double exponent_i = 0.0;
    // u = parallel/n + drift - thermal n^(γi-1)
    double parallel = 0.0;
    double drift = 0.0;
    double thermal = 0.0;

    double toroidal_velocity(double n_den) const {
        return parallel / n_den + drift - thermal * std::pow(n_den, exponent_i);
    }

    /// A density of 0 or below stops the run.
    ValueAndSlope operator()(double n_den) const {
        if (!(n_den > 0.0)) stop_for_density();
        const ValueAndSlope n{n_den, 1.0};
        const ValueAndSlope inverse = ValueAndSlope{1.0} / n;
        const ValueAndSlope ions = power(n, exponent_i);
        const ValueAndSlope electrons = exponent_e == exponent_i ? ions : power(n, exponent_e);
        const ValueAndSlope u = drift + (parallel * inverse - thermal * ions);
        return energy - poloidal * (inverse * inverse) - 0.5 * (u * u) - enthalpy_e * electrons -
               enthalpy_i * ions;
    }

    [[noreturn]] static void stop_for_density();
};

struct TwoFluidPoint {
    const Settings* settings = nullptr;
    double g_r = 0.0;
    double g_d = 0.0;  ///< number density of the profile
    double g_phi = 0.0;
    double g_s_e = 0.0;
    double g_s_i = 0.0;
    double g_psi_diff = 0.0;
    double g_h = 0.0;
    double g_h_i_prime = 0.0;
    double g_s_i_prime = 0.0;
    double g_fstar = 0.0;
    double g_dstar_term = 0.0;  ///< what the curl of the poloidal flow adds to u
    double g_gpsi2 = 0.0;       ///< |∇Ψ|²
    bool near_axis = false;     ///< ψ ≥ 0.9 psic; elsewhere the density bounds are widened

    TwoFluidResidual residual() const;

    /// The residual and its derivative.
    ValueAndSlope newt_rap_tf(double n_den) const { return residual()(n_den); }
    double bernoulli_tf(double n_den) const { return newt_rap_tf(n_den).value; }
    double dbern_dn_den(double n_den) const { return newt_rap_tf(n_den).slope; }

    /// The smoothed residual: lowered by `gaussian`, its maximum times the `degeneracy_weight`.
    ValueAndSlope newt_rap_tf_gauss(double n_den, double gaussian) const {
        return -gaussian + newt_rap_tf(n_den);
    }
    double bernoulli_tf_gauss(double n_den, double gaussian) const {
        return newt_rap_tf_gauss(n_den, gaussian).value;
    }

    /// A simpler residual with u fixed by `psi_diff`; its derivative takes `gamma` for both
    /// species.
    double bernoulli_tf_version1(double n_den) const;
    double dbern_dn_den_version1(double n_den) const;

    /// Φ² m μ, at which the poloidal flow has the Alfvén speed.
    double alfvenic_density() const;

    /// Generous bounds on the roots.
    double get_n_bound_min() const;
    double get_n_bound_max() const;

    /// The densities at which the poloidal motion alone, or the enthalpy alone, takes up the energy
    /// that the simpler residual leaves. Both complain when it leaves none.
    double get_n_bound_min_true(Console& console) const;
    double get_n_bound_max_true(Console& console) const;

    /// The same two as bounds on the roots, with multiples of `g_d` where they fail.
    Interval bounds_version_1(Console& console) const;
};

/// The equation at a grid point. The curl of the poloidal flow is made from the density `n_old` and
/// the flow function on the faces, `face_phi`.
TwoFluidPoint two_fluid_point(const TwoFluidProfiles& profiles, const Grid& grid, Node node,
                              const Fields& fields, const Field& n_old, Cross face_phi);

}  // namespace nuva
