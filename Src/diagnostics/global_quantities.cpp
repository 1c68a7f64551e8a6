#include "diagnostics/global_quantities.h"

#include "base/constants.h"

namespace nuva {
namespace {

constexpr int kBootstrapOrder = 2;

/// Sums over the plasma points of a function of (i, j), which may also be a Field.
class PlasmaIntegrals {
  public:
    explicit PlasmaIntegrals(const Equilibrium& eq) : eq_(eq) {}

    /// ∫ f dA
    template <class Function>
    double over_area(const Function& f) const {
        double sum = 0.0;
        for_each_point(eq_.grid, [&](int i, int j) {
            if (is_plasma(i, j)) sum += f(i, j) * area_element(eq_.grid, i, j);
        });
        return sum;
    }

    /// ∫ f R dA
    template <class Function>
    double over_volume(const Function& f) const {
        const Grid& grid = eq_.grid;
        return over_area([&](int i, int j) {
            return f(i, j) * (grid.x_coord(i) + (grid.dx_a(i) - grid.dx_a(i - 1)));
        });
    }

  private:
    bool is_plasma(int i, int j) const {
        return eq_.grid.is_inside(i, j) &&
               eq_.fields.psi(i, j) / eq_.state.psic >= eq_.state.fraction;
    }

    const Equilibrium& eq_;
};

auto squared(const Field& field) {
    return [&field](int i, int j) { return square(field(i, j)); };
}

/// The field by which a beta is measured: B0 at the flux `psi`. Where there B0 is 0, as everywhere
/// in the plasma with `f_opt` 0, it is the vacuum field b_phi_zero, by which beta_center also
/// sets the pressure.
double beta_field(const Equilibrium& eq, double psi) {
    const double b0 = eq.profiles().bzero(psi);
    return b0 == 0.0 ? eq.settings.b_phi_zero : b0;
}

/// The toroidal beta of a pressure field.
double toroidal_beta(const Equilibrium& eq, const Field& pressure, double volume) {
    const double b0 = beta_field(eq, shapes_mach_theta(eq.settings.broot) ? eq.state.psic : 0.0);
    return 2.0 * eq.settings.mu_mag * PlasmaIntegrals(eq).over_volume(pressure) / volume /
           square(b0);
}

void measure_boundary(const Boundary& boundary, GlobalQuantities& g) {
    const double width = boundary.radius_theta(0.0).x - boundary.radius_theta(kPi).x;
    g.inv_aspect_ratio = width / (2.0 * boundary.rmajor);
    g.edge = extent_of(boundary, kROfThetaPoints);
    // Without a boundary curve (tri_type -1) the shape has no measure, and is given as 0.
    const double breadth = g.edge.r_max - g.edge.r_min;
    g.shape_ellipticity = breadth > 0.0 ? (g.edge.z_max - g.edge.z_min) / breadth : 0.0;
}

/// All that the two models have in common.
GlobalQuantities global_quantities(const Equilibrium& eq, const DerivedFields& f,
                                   Console& console) {
    const Settings& settings = eq.settings;
    const PlasmaIntegrals sum(eq);
    const auto one = [](int, int) { return 1.0; };

    GlobalQuantities g;
    g.area = sum.over_area(one);
    g.volume = sum.over_volume(one);
    g.curr = sum.over_area(f.j_phi);
    g.mass = sum.over_volume(eq.fields.rho);
    g.kinetic = sum.over_volume([&](int i, int j) {
        return eq.fields.rho(i, j) * (square(f.vx(i, j)) + square(f.vy(i, j)) + square(f.vz(i, j)));
    });
    g.b_phi_average = sum.over_area(f.b_phi) / g.area;
    g.bpolav = sum.over_area(f.bpol) / g.area;

    const auto mean = [&](const auto& field) { return sum.over_volume(field) / g.volume; };
    const double two_mu = 2.0 * settings.mu_mag;
    const double b0 = eq.profiles().bzero(0.0);
    g.mean_pressure = mean(f.p);
    g.qstar = 2.0 * b0 * g.area / (settings.rmajor * settings.mu_mag * g.curr);
    g.epsilon = std::sqrt(g.area / kPi) / settings.rmajor;
    g.betator = toroidal_beta(eq, f.p, g.volume);
    g.betapol = two_mu * g.mean_pressure / square(mean(f.bpol));
    g.betastar = two_mu * std::sqrt(mean(squared(f.p))) / square(beta_field(eq, 0.0));
    g.beta_ldx = two_mu * g.mean_pressure / mean(squared(f.bpol));
    g.nu = g.betator * square(g.qstar) / g.epsilon;

    measure_boundary(eq.boundary, g);
    if (settings.takes_jump_integrals()) g.jump = j_jump(eq, f.bpol, console);
    return g;
}

/// The current of one column ⟨J B⟩ of the bootstrap table, which vanishes on the axis.
BootstrapTotal bootstrap_total(const Equilibrium& eq, const DerivedFields& f,
                               const MagneticOutput& magnetic, double BootstrapCurrent::*column) {
    const std::vector<BootstrapCurrent>& j_boot = magnetic.bootstrap.j_boot;
    if (j_boot.empty()) return {};

    const auto on_surface = [&](std::size_t k) { return j_boot[k].*column; };
    const ProfileFit jb(
        from_edge_to_axis(samples_over_psi(magnetic.traced, on_surface), {eq.state.psic, 0.0}),
        kBootstrapOrder);
    const auto over_b = [&](int i, int j, double value) {
        return value == 0.0 ? 0.0 : value / f.b_field(i, j);
    };
    const auto parallel = [&](int i, int j) { return over_b(i, j, jb(eq.fields.psi(i, j))); };
    const auto toroidal = [&](int i, int j) {
        return over_b(i, j, parallel(i, j) * f.b_phi(i, j));
    };
    const PlasmaIntegrals sum(eq);
    return {.i_bs = sum.over_area(parallel), .i_bs_phi = sum.over_area(toroidal)};
}

}  // namespace

GlobalQuantities getqstar(const Equilibrium& equilibrium, const DerivedFields& fields,
                          const MagneticOutput& magnetic, Console& console) {
    GlobalQuantities g = global_quantities(equilibrium, fields, console);
    // Only one fluid reports the averages along the contours.
    if (g.jump) require_jump_contours(*g.jump, equilibrium.state);
    g.sauter = bootstrap_total(equilibrium, fields, magnetic, &BootstrapCurrent::j_bs);
    g.moment = bootstrap_total(equilibrium, fields, magnetic, &BootstrapCurrent::j_bs_moment);
    return g;
}

GlobalQuantities getqstar_2f(const Equilibrium& equilibrium, const DerivedFields& fields,
                             Console& console) {
    GlobalQuantities g = global_quantities(equilibrium, fields, console);
    g.betator_i = toroidal_beta(equilibrium, fields.p_i, g.volume);
    g.betator_e = toroidal_beta(equilibrium, fields.p_e, g.volume);
    return g;
}

}  // namespace nuva
