/*
 * Computes the field, flow, pressure, temperature, currents and Mach numbers inside the boundary
 * from the fluxes and the density, for a single fluid or for ions and electrons apart. Both entry
 * points hand a function for one point to derive(), which zeroes the fields, sweeps the grid with
 * it and takes the poloidal current in a second sweep. Within a point the order counts: the
 * poloidal field and Bφ come first, then velocity and pressure, and set_ratios() last, because it
 * reads them all. Points outside the boundary keep 0.
 */
#include "diagnostics/derived_fields.h"

#include <initializer_list>

#include "base/constants.h"
#include "geometry/delta_star.h"
#include "profiles/level.h"

namespace nuva {
namespace {

// Without two curves, a point also counts as vacuum if its flux is below the share `fraction` of
// `psic`.
bool is_vacuum(const Equilibrium& eq, int i, int j) {
    return lies_in_vacuum(eq.settings, eq.grid, i, j) ||
           (!eq.settings.two_curve() && eq.fields.psi(i, j) / eq.state.psic < eq.state.fraction);
}

// The second differences of the flux reach one point to each side, so the currents built on them
// are left at 0 along the rim of the grid.
bool has_four_neighbours(const Grid& grid, int i, int j) {
    return i > 1 && i < grid.nx() && j > 1 && j < grid.nz();
}

/// -Δ*ψ/(μ R)
double ampere_current(const Equilibrium& eq, int i, int j) {
    return -eq.grid.x_coord(i) * DeltaStar(eq.grid, i, j).apply(cross_at(eq.fields.psi, i, j)) /
           eq.settings.mu_mag;
}

/// B = ∇ψ × ∇φ in the poloidal plane. `r_of_bz` is the radius at which ∂ψ/∂R is centred.
void set_poloidal_field(const Equilibrium& eq, DerivedFields& f, int i, int j, double r_of_bz) {
    const Gradient gradient = psi_derivative(eq.grid, i, j, eq.fields.psi);
    f.bx(i, j) = -gradient.dpsidz / eq.grid.x_coord(i);
    f.bz(i, j) = gradient.dpsidx / r_of_bz;
    f.bpol(i, j) = std::sqrt(square(f.bx(i, j)) + square(f.bz(i, j)));
}

/// Beta, sound speeds and Mach numbers, from the field, the velocity and the pressure.
void set_ratios(const Equilibrium& eq, DerivedFields& f, int i, int j, double rho) {
    f.beta(i, j) = 2.0 * eq.settings.mu_mag * f.p(i, j) / f.b_squared(i, j);
    f.cs(i, j) = std::sqrt(eq.settings.gamma * f.p(i, j) / rho);
    f.mtor(i, j) = std::abs(f.vy(i, j)) / f.cs(i, j);
    // Without a poloidal field the poloidal sound speed is 0, and the Mach number would divide by
    // it; both entries stay 0.
    if (f.bpol(i, j) == 0.0) return;
    f.csp(i, j) = f.cs(i, j) * f.bpol(i, j) / f.b_field(i, j);
    f.mpol(i, j) = std::sqrt(square(f.vx(i, j)) + square(f.vz(i, j))) / f.csp(i, j);
}

/// A derivative along one grid line that uses no value from outside the boundary if it can.
double inner_derivative(const Line& widths, int k, int n, const std::array<double, 3>& f,
                        bool inside_below, bool inside_above) {
    // Values outside the boundary are 0 and would add a false jump. For {0, 2, 3} with the lower
    // point outside and a spacing of 0.1, the result is (3 - 2)/0.1 = 10. If both neighbours are
    // outside, the upper one is used all the same.
    if (!inside_below) return (f[2] - f[1]) / widths(k);
    if (!inside_above) return (f[1] - f[0]) / widths(k - 1);
    return line_derivative(widths, k, n, f);
}

/// μ J = ∇ × (Bφ eφ), and with it the current along the field.
void set_poloidal_current(const Equilibrium& eq, DerivedFields& f, int i, int j) {
    const Grid& grid = eq.grid;
    const Cross b = cross_at(f.b_phi, i, j);
    const double dbdx = inner_derivative(grid.dx_a, i, grid.nx(), {b.west, b.centre, b.east},
                                         grid.is_inside(i - 1, j), grid.is_inside(i + 1, j));
    const double dbdz = inner_derivative(grid.dz_a, j, grid.nz(), {b.south, b.centre, b.north},
                                         grid.is_inside(i, j - 1), grid.is_inside(i, j + 1));
    f.j_x(i, j) = -dbdz / eq.settings.mu_mag;
    // The term Bφ/R comes from the curl in cylindrical coordinates, (1/R) ∂(R Bφ)/∂R.
    f.j_z(i, j) = (b.centre / grid.x_coord(i) + dbdx) / eq.settings.mu_mag;
    // The projection J·B/|B|. It reads `j_phi`, which the first sweep has to have set.
    f.j_par(i, j) =
        (f.bx(i, j) * f.j_x(i, j) + b.centre * f.j_phi(i, j) + f.bz(i, j) * f.j_z(i, j)) /
        f.b_field(i, j);
}

/// Both models' fields and the model's `own`, with `set_point` applied inside the boundary.
template <class SetPoint>
DerivedFields derive(const Equilibrium& eq, std::initializer_list<Field DerivedFields::*> own,
                     SetPoint&& set_point) {
    DerivedFields f;
    const Field zero(eq.grid.nx(), eq.grid.nz());
    for (Field* field :
         {&f.vx, &f.vy, &f.vz, &f.bx, &f.b_phi, &f.bz, &f.bpol, &f.p, &f.temp, &f.beta, &f.cs,
          &f.csp, &f.mtor, &f.mpol, &f.malfven2, &f.j_x, &f.j_phi, &f.j_z, &f.j_par}) {
        *field = zero;
    }
    // Only the fields named in `own` are given a size beyond the shared ones, so a `set_point` may
    // write to no others.
    for (const auto member : own) f.*member = zero;

    for_each_point(eq.grid, [&](int i, int j) {
        if (eq.grid.is_inside(i, j)) set_point(f, i, j);
    });
    // Needs a sweep of its own: the differences of Bφ use neighbours that the first sweep may not
    // have reached yet.
    for_each_point(eq.grid, [&](int i, int j) {
        if (eq.grid.is_inside(i, j)) set_poloidal_current(eq, f, i, j);
    });
    return f;
}

/// The fields of a single fluid at one point.
class OneFluid {
  public:
    explicit OneFluid(const Equilibrium& eq)
        : eq_(eq),
          profiles_(eq.profiles()),
          root_mu_(std::sqrt(eq.settings.mu_mag)),
          vacuum_i_(profiles_.iofpsi(0.0)),
          vacuum_s_(profiles_.sofpsi(0.0)),
          alfven_(make_field(eq.grid, [&](int i, int j) {
              const double rho = eq.fields.rho(i, j);
              return rho > 0.0 ? square(profiles_.phiofpsi(eq.fields.psi(i, j))) / rho : 0.0;
          })) {}

    void operator()(DerivedFields& f, int i, int j) const {
        const double rho = eq_.fields.rho(i, j);
        set_poloidal_field(eq_, f, i, j, radius_of_difference(eq_.grid, i));
        if (is_vacuum(eq_, i, j)) {
            // In vacuum R Bφ is constant, taken from the profile at ψ = 0. The velocities and
            // currents are not set here and keep their 0.
            f.b_phi(i, j) = root_mu_ * vacuum_i_ / eq_.grid.x_coord(i);
            f.p(i, j) = vacuum_s_ * std::pow(rho, eq_.settings.gamma);
        } else {
            set_plasma(f, i, j);
        }
        f.temp(i, j) = f.p(i, j) * eq_.settings.mass / (eq_.settings.ev * rho);
        set_ratios(eq_, f, i, j, rho);
    }

  private:
    void set_plasma(DerivedFields& f, int i, int j) const {
        const double r = eq_.grid.x_coord(i);
        const double rho = eq_.fields.rho(i, j);
        const double gamma = eq_.settings.gamma;
        const FluxFunctions ff = profiles_.flux_functions(eq_.fields.psi(i, j));
        const double flow = ff.phi_loc / (root_mu_ * rho);  // vpol/Bpol
        const double sub_alfven = 1.0 - alfven_(i, j);
        // The flow amplifies Bφ by 1/(1 - M²), so this expression is singular where the poloidal
        // flow reaches the Alfvén speed.
        const double b_phi = root_mu_ * (ff.phi_loc * r * ff.omega_loc + ff.i_loc / r) / sub_alfven;

        f.b_phi(i, j) = b_phi;
        f.vx(i, j) = flow * f.bx(i, j);
        // Rigid rotation of the surface plus the toroidal part of the flow along the field.
        f.vy(i, j) = ff.omega_loc * r + flow * b_phi;
        f.vz(i, j) = flow * f.bz(i, j);
        f.p(i, j) = ff.pressure(rho, gamma);
        f.malfven2(i, j) = alfven_(i, j);
        if (!has_four_neighbours(eq_.grid, i, j)) return;

        // The Grad-Shafranov equation ∇·[(1 - M²) ∇ψ/R²] = -μ source, solved for -Δ*ψ/(μ R).
        const double v_dot_b = ff.omega_loc * r * b_phi + flow * f.b_squared(i, j);
        const double source = (ff.ip_loc * b_phi / r + ff.phip_loc * v_dot_b) / root_mu_ +
                              rho * (ff.hp_loc + r * ff.omegap_loc * f.vy(i, j)) -
                              ff.entropy_term(rho, gamma);
        const Gradient dpsi = psi_derivative(eq_.grid, i, j, eq_.fields.psi);
        const Gradient dm = psi_derivative(eq_.grid, i, j, alfven_);
        // ∇ψ·∇M², which appears when the divergence is expanded and 1 - M² is taken out of it.
        const double inertia = dpsi.dpsidx * dm.dpsidx + dpsi.dpsidz * dm.dpsidz;
        f.j_phi(i, j) = (r * source - inertia / (eq_.settings.mu_mag * r)) / sub_alfven;
        // The same current straight from the differences of ψ, without the flux functions, so the
        // two can be compared.
        f.j_phi_new(i, j) = ampere_current(eq_, i, j);
    }

    const Equilibrium& eq_;
    Profiles profiles_;
    double root_mu_;
    double vacuum_i_;
    double vacuum_s_;
    Field alfven_;  ///< M² = Φ²/ρ, outside the boundary too
};

// Fills one point of the two-fluid model. Unlike the single fluid it has no vacuum branch: every
// point inside the boundary is treated with the same formulas.
void set_two_fluid_point(const Equilibrium& eq, const TwoFluidProfiles& profiles, DerivedFields& f,
                         int i, int j) {
    const Settings& s = eq.settings;
    const double r = eq.grid.x_coord(i);
    const double n = eq.fields.n_den(i, j);
    const double psi = eq.fields.psi(i, j);
    const double big_psi = eq.fields.big_psi(i, j);

    set_poloidal_field(eq, f, i, j, r);
    f.b_phi(i, j) = profiles.fstarofpsi(psi, big_psi) / r;
    if (has_four_neighbours(eq.grid, i, j)) f.j_phi(i, j) = ampere_current(eq, i, j);

    // The ions flow along the surfaces of Ψ, and Ψ - ψ is their toroidal angular momentum.
    const Gradient gradient = psi_derivative(eq.grid, i, j, eq.fields.big_psi);
    const double phi = profiles.phi_tf_ofpsi(big_psi);
    f.vx(i, j) = -phi * gradient.dpsidz / (r * n);
    // The factor `ev`/`mass` turns the difference of the fluxes into R times the toroidal
    // velocity.
    f.vy(i, j) = s.ev / s.mass * eq.fields.psi_diff(i, j) / r;
    f.vz(i, j) = phi * gradient.dpsidx / (r * n);
    f.malfven2(i, j) = s.mu_mag * s.mass * square(phi) / n;

    // The electron entropy follows ψ and the ion entropy Ψ, each with its own exponent, so the
    // total pressure is constant on neither set of surfaces in general.
    f.p_e(i, j) = s.mass * profiles.s_e_ofpsi(psi) * std::pow(n, s.gamma_e);
    f.p_i(i, j) = s.mass * profiles.s_i_ofpsi(big_psi) * std::pow(n, s.gamma_i);
    f.p(i, j) = f.p_e(i, j) + f.p_i(i, j);
    f.temp_e(i, j) = f.p_e(i, j) / (n * s.ev);
    f.temp_i(i, j) = f.p_i(i, j) / (n * s.ev);
    f.temp(i, j) = f.p(i, j) / (n * s.ev);
    f.beta_e(i, j) = 2.0 * s.mu_mag * f.p_e(i, j) / f.b_squared(i, j);
    f.beta_i(i, j) = 2.0 * s.mu_mag * f.p_i(i, j) / f.b_squared(i, j);
    // The ratios expect a mass density, hence the factor `mass` on the particle density.
    set_ratios(eq, f, i, j, s.mass * n);
}

}  // namespace

DerivedFields physical_var(const Equilibrium& equilibrium) {
    // OneFluid keeps a reference to the equilibrium, which is valid here because derive() finishes
    // before the temporary goes.
    return derive(equilibrium, {&DerivedFields::j_phi_new}, OneFluid(equilibrium));
}

DerivedFields physical_var_tf(const Equilibrium& equilibrium) {
    using D = DerivedFields;
    const TwoFluidProfiles profiles = equilibrium.two_fluid_profiles();
    return derive(equilibrium, {&D::p_e, &D::p_i, &D::temp_e, &D::temp_i, &D::beta_e, &D::beta_i},
                  [&](DerivedFields& f, int i, int j) {
                      set_two_fluid_point(equilibrium, profiles, f, i, j);
                  });
}

}  // namespace nuva
