// The free functions of the flux in the one-fluid model. A Profiles object fixes the run state that
// normalises them, so it is made anew whenever that state has moved; making one costs nothing.
#pragma once

#include "geometry/grid.h"
#include "numerics/powers.h"
#include "settings/settings.h"

namespace nuva {

/// The functions that enter the Bernoulli equation, at one flux. The entropy function S = P/D^γ
/// stays in its two parts: the equations then need one power of ρ/D, and not one of ρ and one of D.
struct BernoulliFunctions {
    double d_loc = 0.0;
    double p_loc = 0.0;
    double phi_loc = 0.0;  ///< poloidal flow function Φ; Φ²/ρ is the Alfvén Mach number squared
    double omega_loc = 0.0;  ///< rotation frequency Ω
    double i_loc = 0.0;      ///< poloidal current function I = F/√μ
    double h_loc = 0.0;      ///< Bernoulli function H
};

/// The same with their derivatives: all that the Grad-Shafranov equation needs at one flux.
struct FluxFunctions : BernoulliFunctions {
    double dp_loc = 0.0;
    double pp_loc = 0.0;
    double phip_loc = 0.0;
    double omegap_loc = 0.0;
    double ip_loc = 0.0;
    double hp_loc = 0.0;

    /// S ρ^γ
    double pressure(double rho, double gamma) const {
        return p_loc * power_of_ratio(rho / d_loc, gamma);
    }

    /// S' ρ^γ/(γ - 1)
    double entropy_term(double rho, double gamma) const {
        return (pp_loc - gamma * p_loc * dp_loc / d_loc) / (gamma - 1.0) *
               power_of_ratio(rho / d_loc, gamma);
    }
};

class Profiles {
  public:
    Profiles(const Settings& settings, const RunState& state)
        : settings_(&settings), state_(state) {}
    Profiles(Settings&&, const RunState&) = delete;

    const Settings& settings() const { return *settings_; }
    const RunState& state() const { return state_; }

    /// False if Φ is 0 at every flux.
    bool has_poloidal_flow() const;

    /// Evaluated together, the functions cost little more than one of them. Both stop the run
    /// where H is not positive.
    BernoulliFunctions bernoulli_functions(double psi) const;
    FluxFunctions flux_functions(double psi) const;

    /// Mass density D [kg/m³].
    double dofpsi(double psi) const;
    double dddpsi(double psi) const;

    /// Pressure P [Pa].
    double pofpsi(double psi) const;
    double dpdpsi(double psi) const;

    /// Toroidal field B0 = F/rmajor [T].
    double bzero(double psi) const;
    double dbzerodpsi(double psi) const;

    /// Poloidal sonic Mach number, and its shape function for `broot` 4 and 5.
    double mach_theta(double psi) const;
    double dmach_thetadpsi(double psi) const;
    double mach_thetahat(double psi) const;
    double dmach_thetahatdpsi(double psi) const;

    /// Toroidal sonic Mach number.
    double mach_phi(double psi) const;
    double dmach_phidpsi(double psi) const;

    double sofpsi(double psi) const;
    double dsdpsi(double psi) const;
    double phiofpsi(double psi) const;
    double dphidpsi(double psi) const;
    double omegaofpsi(double psi) const;
    double domegadpsi(double psi) const;
    double iofpsi(double psi) const;
    double didpsi(double psi) const;
    double hofpsi(double psi) const;
    double dhdpsi(double psi) const;

    /// Gravitational potential per unit mass [m²/s²].
    double grav_potential(Point point) const;

  private:
    const Settings* settings_;
    RunState state_;
};

}  // namespace nuva
