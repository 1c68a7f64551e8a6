/*
 * Builds the starting fields of a solve, either from a paraboloid guess or from the files of an
 * earlier run. The guesses read the axis flux `psic` from the level's state as their height, then
 * write back the largest value that the grid really holds. One-fluid density follows from the
 * finished flux by the profiles. A two-fluid restart loads one-fluid fields first and converts
 * them, so its axis fluxes are set in two stages: `psic` before the conversion, the others after
 * it.
 */
#include "solver/initial_fields.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "base/stop.h"
#include "output/restart_files.h"
#include "profiles/one_fluid_conditions.h"
#include "solver/one_fluid_solver.h"

namespace nuva {
namespace {

/// Within this distance [m] of the inner interface the first flux dips to 0.
constexpr double kInterfaceDip = 0.01;

// The flux falls with the square of the offset: with `psic` 1 and a boundary value of 0, a point
// halfway to the boundary gets 1 - 0.25 = 0.75. Beyond the boundary radius `lerp` extrapolates, so
// callers keep the result only at inside points.
double paraboloid(const Level& level, int i, int j, double boundary_value) {
    const RadialPosition position = level.boundary.radius(level.grid, i, j);
    return std::lerp(level.state.psic, boundary_value,
                     position.offset_squared() / square(position.r));
}

double first_flux(const Level& level, int i, int j) {
    if (!prescribes_boundary_flux(level.settings.bc_type)) return paraboloid(level, i, j, 0.0);

    const Point point = level.grid.point(i, j);
    const double flux =
        paraboloid(level, i, j, boundary_flux(level.settings, level.boundary, point));
    if (!level.settings.two_curve()) return flux;
    const BoundaryPoint on_interface = level.boundary.radius_theta(level.boundary.angle_of(point));
    // The factor grows linearly and is capped at 1: 2.5 mm from the interface it is 0.25, and from
    // 10 mm on the flux is unchanged.
    return flux * std::min(distance(point, {on_interface.x, on_interface.z}) / kInterfaceDip, 1.0);
}

template <class Value>
Field zero_outside(const Grid& grid, Value&& value) {
    return make_field(grid, [&](int i, int j) { return grid.is_inside(i, j) ? value(i, j) : 0.0; });
}

Field read_finite(int n, std::string_view name) {
    Field field = read_restart_data(n, name);
    // The negated comparison also refuses a field that is zero throughout.
    if (!all_finite(field) || !(largest_value(field) > 0.0)) {
        throw Stop(concat(name, "bin.out: holds no finite, positive field to restart from"));
    }
    return field;
}

}  // namespace

Field guess_soln(Level& level) {
    Field psi = zero_outside(level.grid, [&](int i, int j) { return first_flux(level, i, j); });
    // This must follow the fill, which reads the old `psic` at every inside point.
    level.state.psic = largest_value(psi);
    return psi;
}

Field initialize_density(const Level& level, Field& psi) {
    const Profiles profiles = level.profiles();
    Field rho = make_field(psi, [&](int i, int j) { return profiles.dofpsi(psi(i, j)); });
    bc_psi_rho0(level, psi, rho);
    return rho;
}

Fields guess_soln_tf(Level& level) {
    const TwoFluidProfiles profiles = level.two_fluid_profiles();
    Fields fields;
    fields.psi =
        zero_outside(level.grid, [&](int i, int j) { return paraboloid(level, i, j, 0.0); });
    fields.big_psi = fields.psi;
    fields.psi_diff = Field(level.n(), level.n());
    fields.n_den =
        make_field(level.grid, [&](int i, int j) { return profiles.d_tf_ofpsi(fields.psi(i, j)); });
    level.state.psic = level.state.big_psic = level.state.psi_max = largest_value(fields.psi);
    return fields;
}

void two_fluid_initial(const Profiles& profiles, const Grid& grid, Fields& fields) {
    const Settings& settings = profiles.settings();
    fields.psi_diff = zero_outside(grid, [&](int i, int j) {
        const BernoulliFunctions f = profiles.bernoulli_functions(fields.psi(i, j));
        const double r = grid.x_coord(i);
        const double rho = fields.rho(i, j);
        // The toroidal velocity is R Ω + Φ Bφ/(√μ ρ). Substituting Bφ, which itself depends on Φ
        // and Ω, leaves this single quotient.
        const double velocity =
            (r * f.omega_loc + f.phi_loc * f.i_loc / (rho * r)) / (1.0 - square(f.phi_loc) / rho);
        return settings.mass / settings.ev * r * velocity;
    });
    fields.big_psi =
        zero_outside(grid, [&](int i, int j) { return fields.psi(i, j) + fields.psi_diff(i, j); });
    fields.n_den = make_field(grid, [&](int i, int j) { return fields.rho(i, j) / settings.mass; });
    // The mass density is dropped last, because both the flux difference and the number density
    // are computed from it.
    fields.rho = {};
}

Fields restart_fields(Level& level) {
    Fields fields;
    fields.psi = read_finite(level.n(), "psi");
    fields.rho = read_finite(level.n(), "rho");
    // The toroidal field follows from these two, but a set with a damaged member is not trusted.
    read_restart_data(level.n(), "b_phi");
    // The axis flux has to be in the state before the one-fluid profiles below are built from that
    // state.
    set_axis_flux(level, largest_value(fields.psi));
    if (!level.settings.two_fluid()) return fields;

    const Settings one_fluid = one_fluid_start(level.settings, level.n());
    two_fluid_initial({one_fluid, level.state}, level.grid, fields);
    RunState& state = level.state;
    state.big_psic = largest_value(fields.big_psi);
    state.psic_13 = state.psi_max = std::max(state.psic, state.big_psic);
    return fields;
}

}  // namespace nuva
