/*
 * Turns the solved flux into nested surfaces with the geometry and field values that integrals
 * around them need. `trace_flux_surfaces` first fits splines to the flux and the field, then takes
 * each level of `surface_levels`, lets `trace_surface` find where rays meet it, and hands the hits
 * to `make_surface`. That fits the hits over the angle and samples the fits at Gauss-Legendre
 * angles shared by all surfaces. The splines must be in place before the loop, because each
 * surface reads its field from them.
 */
#include "diagnostics/flux_surfaces.h"

#include "base/constants.h"
#include "diagnostics/rays.h"
#include "numerics/quadrature.h"

namespace nuva {
namespace {

constexpr int kAngleOrder = 3;

/// The flux of the innermost surface as a fraction of the axis flux: 0.99 at n = 129, and 0.0025
/// more for each doubling.
double innermost_level(int n, int enq) {
    const double level = 0.99 + 0.0025 * std::log2((n - 1) / 128.0);
    // The law reaches 1, the axis itself, at n = 2049.
    if (level >= 1.0) return 0.9999;
    // Between n = 513 and 1025 that law runs into the second surface.
    const double step = 1.0 / enq;
    // At n = 769 there are 288 surfaces and the second lies at 0.99653, but the law gives 0.99646,
    // which is further out. The innermost then goes halfway between axis and second surface, to
    // 0.99826.
    return 1.0 - level < 0.99 * step ? level : 1.0 - 0.5 * step;
}

FieldSpline fit_flux_with_plateau(const Equilibrium& eq) {
    const double plateau = outside_flux(eq.state);
    return {eq.grid, make_field(eq.grid, [&](int i, int j) {
                return eq.grid.sort_grid(i, j) == PointClass::outside ? plateau
                                                                      : eq.fields.psi(i, j);
            })};
}

template <class Value>
BSpline fit_over_angle(const std::vector<RayHit>& hits, Value&& value) {
    std::vector<double> angles;
    std::vector<double> values;
    for (const RayHit& hit : hits) {
        angles.push_back(hit.theta);
        values.push_back(value(hit));
    }
    return interp_setup(angles, values, kAngleOrder);
}

FluxSurface make_surface(const FluxSurfaces& traced, const FieldSpline& bscoef_rho,
                         const Quadrature& angles, const std::vector<RayHit>& hits, double level) {
    FluxSurface surface;
    surface.psival = level;
    surface.bigrtab = fit_over_angle(hits, [](const RayHit& hit) { return hit.point.x; });
    surface.ztab = fit_over_angle(hits, [](const RayHit& hit) { return hit.point.z; });
    const BSpline rtab = fit_over_angle(hits, [](const RayHit& hit) { return hit.r; });
    // Only its derivative is used, so the units of ρ and B drop out.
    const BSpline nu = fit_over_angle(hits, [&](const RayHit& hit) {
        return std::log(bscoef_rho(hit.point)) - 1.5 * std::log(traced.b_field(hit.point));
    });

    for (std::size_t l = 0; l < angles.points.size(); ++l) {
        const double theta = angles.points[l];
        const ValueAndSlope r = rtab.value_and_slope(theta);
        const ValueAndSlope x = surface.bigrtab.value_and_slope(theta);
        const ValueAndSlope z = surface.ztab.value_and_slope(theta);
        const Point point{x.value, z.value};
        // Arc length per angle in polar form, √(r² + (dr/dθ)²); on a circle about the axis it is
        // just r.
        const double dl_dtheta = std::sqrt(square(r.value) + square(r.slope));
        surface.points.push_back({.theta = theta,
                                  .r = r.value,
                                  .point = point,
                                  .tangent = {x.slope, z.slope},
                                  .dl = dl_dtheta * angles.weights[l] / kTwoPi,
                                  .bpol = traced.bscoef_bpol(point),
                                  .bphi = traced.bscoef_bphi(point),
                                  .viscosity = nu.dbsder(1, theta) * r.value / dl_dtheta});
    }
    // A point without poloidal field adds 0 instead of a division by zero.
    surface.qval = line_integral(surface.points, [](const SurfacePoint& p) {
        return p.bpol > 0.0 ? p.bphi / (p.bpol * p.point.x) : 0.0;
    });
    surface.rleft = surface.bigrtab.dbsval(kPi);
    surface.rright = surface.bigrtab.dbsval(0.0);
    return surface;
}

}  // namespace

std::vector<double> surface_levels(int n, double psi_axis) {
    const int enq = (3 * n - 3) / 8;
    std::vector<double> psival;
    for (int k = 0; k < enq; ++k) {
        // Equal steps alone would put k = 0 on the axis, where a surface shrinks to a point. For n
        // = 129 the 48 levels are 0.99, 47/48, 46/48 and so on down to 1/48 of the axis flux, so
        // the edge itself is not among them.
        psival.push_back(k == 0 ? innermost_level(n, enq) * psi_axis
                                : psi_axis - k * (psi_axis / enq));
    }
    return psival;
}

FluxSurfaces trace_flux_surfaces(const Equilibrium& equilibrium, const DerivedFields& fields) {
    const Grid& grid = equilibrium.grid;
    FluxSurfaces traced{.axis = equilibrium.axis(),
                        .psi_axis = equilibrium.psi_axis(),
                        .bscoef_psi = fit_flux_with_plateau(equilibrium),
                        .bscoef_bpol = {grid, fields.bpol},
                        .bscoef_bphi = {grid, fields.b_phi},
                        .surfaces = {}};
    // Written as a negation so that a NaN flux also returns here, with the splines set but no
    // surfaces.
    if (!(traced.psi_axis > 0.0)) return traced;

    const FieldSpline bscoef_rho(grid, equilibrium.fields.rho);
    const Quadrature angles = set_weights(kNAveInt, 0.0, kTwoPi);
    for (const double level : surface_levels(grid.nx(), traced.psi_axis)) {
        const std::vector<RayHit> hits = trace_surface(equilibrium, traced.bscoef_psi, level);
        traced.surfaces.push_back(make_surface(traced, bscoef_rho, angles, hits, level));
    }
    return traced;
}

std::vector<Sample> from_edge_to_axis(std::vector<Sample> samples, Sample axis) {
    if (!samples.empty()) {
        // Samples (0.1, 2) and (0.2, 3) continue to 1 at ψ = 0; a single sample is continued flat,
        // as it has no slope.
        const double edge =
            samples.size() == 1 ? samples[0].y : line_through(samples[0], samples[1], 0.0);
        samples.insert(samples.begin(), {0.0, edge});
    }
    samples.push_back(axis);
    return samples;
}

}  // namespace nuva
