// Equilibria whose flux is a formula, so that the diagnostics can be tested without the solver.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/constants.h"
#include "diagnostics/equilibrium.h"
#include "geometry/set_grid.h"
#include "numerics/roots.h"
#include "support/sandbox.h"

namespace nuva::test {

class ExactEquilibrium : public Sandbox {
  public:
    static constexpr double kR0 = 3.0;
    static constexpr double kB0 = 2.5;
    static constexpr double kPsi0 = 0.5;
    static constexpr double kMu = 4e-7 * kPi;

    /// dP/dψ of `solovev_flux`, whose current density is R times this.
    static constexpr double kPressureSlope = 4.0 * (2.0 + 2.0 / 2.25) * kPsi0 / 0.36 / (81.0 * kMu);

    /// Solov'ev's solution for constant F, with ε = 0.6 and κ = 1.5.
    static double solovev_flux(Point p) {
        const double u = square(p.x / kR0) - 1.0;
        return kPsi0 * (1.0 - (u * u + 4.0 * (u + 1.0) * square(p.z / (1.5 * kR0))) / 0.36);
    }

    /// A plasma at rest with constant F, and with pressure and density linear in the flux.
    ExactEquilibrium() {
        settings.rmajor = settings.rcenter = kR0;
        settings.mu_mag = kMu;
        settings.mass = 3.3436e-27;
        settings.ev = 1.602176634e-19;
        settings.eq_type = 1;
        settings.broot = RootChoice::heavy;
        settings.bc_type = BcType::mirror;
        settings.f_opt = FieldLaw::power;
        settings.b_phi_zero = kB0;
        settings.fvacuum = settings.fcenter = kR0 * kB0;
        settings.gamma = 2.0;
        settings.kappa = settings.alpha = settings.alpha_rho = settings.alpha_mphi = 1.0;
        settings.t_mth = 0.25;
        settings.dcenter = 1.7e-7;
        settings.dedge = 1.7e-8;
        settings.pedge = 2e4;
        settings.pcenter = settings.pedge + kPressureSlope * kPsi0;
        settings.static_equi = true;
        settings.write_all = true;
    }

    Equilibrium solovev(int n) {
        settings.x_size = 2.4;
        settings.z_size = 3.2;
        Equilibrium eq = with_flux(n, solovev_flux);
        // The laws are normalised by the largest grid value, which may fall short of ψ0.
        eq.settings.pcenter = settings.pedge + kPressureSlope * eq.state.psic;
        return eq;
    }

    /// Concentric circles ψ = ψ0 (1 - r²/a²), which balance no force. Their safety factor is
    /// F a²/(2 ψ0 √(R0² - r²)).
    Equilibrium circles(int n, double a, double psi0 = kPsi0) {
        settings.x_size = settings.z_size = 2.2 * a;
        return with_flux(n, [=](Point p) { return psi0 * (1.0 - square(radius_of(p) / a)); });
    }

    static double radius_of(Point p) { return distance(p, {kR0, 0.0}); }

    /// The boundary is the contour 0 of `flux`.
    Equilibrium with_flux(int n, const std::function<double(Point)>& flux) {
        Equilibrium eq;
        settings.n = n;
        settings.tri_type = eq.boundary.tri_type = Shape::cubic_spline;
        eq.settings = settings;
        eq.boundary.rmajor = kR0;
        eq.boundary.formula = [this, flux](double theta) {
            const auto along_ray = [&](double r) {
                return flux({kR0 + r * std::cos(theta), r * std::sin(theta)});
            };
            return rtbis(along_ray, {0.0, 1.7}, 1e-10, console);
        };
        eq.grid = set_grid(settings, eq.boundary, n, console);
        eq.fields.psi =
            make_field(eq.grid, [&](int i, int j) { return flux(eq.grid.point(i, j)); });
        for_each_point(eq.grid, [&](int i, int j) {
            if (eq.fields.psi(i, j) <= eq.psi_axis()) return;
            eq.mir = i;
            eq.miz = j;
        });
        eq.state.psic = eq.state.psic_13 = eq.state.big_psic = eq.state.psi_max = eq.psi_axis();
        eq.state.mach_theta_max = settings.mach_theta_max_initial;
        eq.fields.rho = make_field(
            eq.grid, [&](int i, int j) { return eq.profiles().dofpsi(eq.fields.psi(i, j)); });
        return eq;
    }

    Settings settings;
};

/// The largest |error(i, j)| inside the boundary; not a number if any of them is not.
template <class Error>
double largest_inside(const Grid& grid, Error&& error) {
    double largest = 0.0;
    for_each_point(grid, [&](int i, int j) {
        if (!grid.is_inside(i, j)) return;
        const double size = std::abs(error(i, j));
        if (size > largest || std::isnan(size)) largest = size;
    });
    return largest;
}

}  // namespace nuva::test
