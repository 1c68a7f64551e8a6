// The free functions of the two-fluid model. Those of the electrons are functions of the flux ψ,
// those of the ions of the ion flux Ψ.
#pragma once

#include "numerics/bspline.h"
#include "numerics/quadrature.h"
#include "profiles/profiles.h"

namespace nuva {

/// The functions of one species at its own flux, each with its derivative.
struct SpeciesFunctions {
    double flux = 0.0;
    ValueAndSlope s;          ///< entropy function
    ValueAndSlope h_partial;  ///< Bernoulli function without the electrostatic potential
    ValueAndSlope phi;        ///< poloidal flow function Φ of the ions
    ValueAndSlope f;          ///< F = √μ I
    double omega = 0.0;       ///< rotation frequency Ω
    double n = 0.0;           ///< number density of the profile
};

/// Integrals from ψ to Ψ.
struct FluxIntegrals {
    double h_diff = 0.0;  ///< of Ω: the potential difference between the two surfaces
    double phi = 0.0;     ///< of Φ
};

/// The functions that couple the two species at a point with the fluxes ψ and Ψ.
struct CoupledFunctions {
    double fstar = 0.0;      ///< F* = R Bφ
    double h = 0.0;          ///< sum of the two Bernoulli functions
    double h_i_prime = 0.0;  ///< derivative of the ions' whole Bernoulli function
};

class TwoFluidProfiles : public Profiles {
  public:
    TwoFluidProfiles(const Settings& settings, const RunState& state);
    TwoFluidProfiles(Settings&&, const RunState&) = delete;

    /// Evaluated together, the functions of a species cost little more than one of them.
    SpeciesFunctions electrons(double psi) const;
    SpeciesFunctions ions(double big_psi) const;
    CoupledFunctions coupled(const SpeciesFunctions& electrons, const SpeciesFunctions& ions) const;

    /// Number density [1/m³].
    double d_tf_ofpsi(double psi) const;
    double dd_tf_dpsi(double psi) const;

    /// Pressures [Pa].
    double p_e_ofpsi(double psi) const;
    double dp_e_dpsi(double psi) const;
    double p_i_ofpsi(double psi) const;
    double dp_i_dpsi(double psi) const;

    /// Entropy functions p/(m n^γ).
    double s_e_ofpsi(double psi) const;
    double ds_e_dpsi(double psi) const;
    double s_i_ofpsi(double psi) const;
    double ds_i_dpsi(double psi) const;

    /// Poloidal flow functions of the ions and of the electrons.
    double phi_tf_ofpsi(double psi) const;
    double dphi_tf_dpsi(double psi) const;
    double phi_e_tf_ofpsi(double psi) const { return electron_flow(electrons(psi)); }
    double electron_flow(const SpeciesFunctions& electrons) const;

    /// Bernoulli functions without the electrostatic potential.
    double h_e_ofpsi_partial(double psi) const;
    double dh_e_dpsi_partial(double psi) const;
    double h_i_ofpsi_partial(double psi) const;
    double dh_i_dpsi_partial(double psi) const;

    /// The integral of Ω from the boundary inwards, over the normalised flux.
    BSpline initialize_h() const;

    /// Bernoulli functions with the potential; `omega_int_data` comes from `initialize_h`.
    double h_e_ofpsi(double psi, const BSpline& omega_int_data) const;
    double dh_e_dpsi(double psi) const;
    double h_i_ofpsi(double psi, const BSpline& omega_int_data) const;
    double dh_i_dpsi(double psi) const;

    /// The integral of Ω from one flux to another.
    double get_h_diff(double x1, double x2) const;

    /// F* = R Bφ, which the poloidal currents of both species make.
    double fstarofpsi(double psi, double big_psi) const;

  private:
    FluxIntegrals integrals(double from, double to) const;

    Quadrature rule_;  ///< on [0, 1]
};

}  // namespace nuva
