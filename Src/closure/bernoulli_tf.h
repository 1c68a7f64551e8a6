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

/// The ion flow function and the number density at a point and on the faces of its cell.
struct IonFaces {
    Cross phi;
    Cross n;
};

/// `phi` is the flow function at the point itself.
IonFaces ion_faces(const TwoFluidProfiles& profiles, const Grid& grid, Node node,
                   const Field& big_psi, const Field& n_den, double phi);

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

    /// u and du/dn, from the ions' momentum balance across the flux surfaces.
    ValueAndSlope toroidal_velocity(double n_den) const;

    /// The residual and its derivative. A density of 0 or below stops the run.
    ValueAndSlope newt_rap_tf(double n_den) const;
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

/// The equation at a grid point, with `n_old` for the density in the curl of the poloidal flow.
TwoFluidPoint two_fluid_point(const TwoFluidProfiles& profiles, const Grid& grid, Node node,
                              const Fields& fields, const Field& n_old);

}  // namespace nuva
