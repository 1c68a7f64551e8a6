/*
 * Turns requested values of q into samples of the poloidal flow on the surfaces that have them.
 * Each q is inverted to a flux, that flux is traced into ray hits, and the splined field and
 * velocity are evaluated at each hit. The splines are built once and serve all requests.
 */
#include "diagnostics/normal_velocity.h"

#include <utility>

namespace nuva {
namespace {

constexpr double kRatioAtRest = 1e9;

struct PoloidalSplines {
    FieldSpline bx, bz, vx, vz;
};

FlowSample flow_at(const PoloidalSplines& splines, const RayHit& hit) {
    const double bx = splines.bx(hit.point);
    const double bz = splines.bz(hit.point);
    const double vx = splines.vx(hit.point);
    const double vz = splines.vz(hit.point);
    const double bpol = std::hypot(bx, bz);
    const double vpol = std::hypot(vx, vz);
    // The cross product keeps only the velocity perpendicular to the field: B = (3, 4) with v =
    // (4, -3) gives 25 / 5 = 5, the whole speed, while v = (3, 4) gives 0.
    const double vnorm = bpol > 0.0 ? (vx * bz - vz * bx) / bpol : 0.0;
    return {hit, vpol, vnorm, vpol > 0.0 ? vnorm / vpol : kRatioAtRest};
}

/// The flux at which q takes a value, if that lies within the q of the surfaces at the two ends.
std::optional<double> flux_of_q(const FluxSurfaces& traced, const QProfile& q, double target) {
    const FluxSurface& inner = traced.surfaces.front();
    const FluxSurface& outer = traced.surfaces.back();
    if (!(inner.qval <= target && target <= outer.qval)) return std::nullopt;

    // In fractions of the axis flux, the fixed tolerance of find_root does not depend on the size
    // of the flux.
    const double scale = traced.psi_axis;
    const auto findpsi_of_q = [&](double fraction) { return q.q_coef(fraction * scale) - target; };
    if (const auto found = find_root(findpsi_of_q, {outer.psival / scale, inner.psival / scale})) {
        return *found * scale;
    }
    // The target is q of one end, which the fit misses by a rounding error.
    return target - inner.qval < outer.qval - target ? inner.psival : outer.psival;
}

}  // namespace

std::vector<NormalVelocity> normal_velocities(const Equilibrium& equilibrium,
                                              const DerivedFields& fields,
                                              const FluxSurfaces& traced, const QProfile& q) {
    std::vector<NormalVelocity> flows;
    // flux_of_q takes front() and back() of the surfaces, which is undefined for an empty vector.
    if (equilibrium.settings.vnorm.empty() || traced.surfaces.empty()) return flows;

    const Grid& grid = equilibrium.grid;
    const PoloidalSplines splines{
        {grid, fields.bx}, {grid, fields.bz}, {grid, fields.vx}, {grid, fields.vz}};
    for (const NormalVelocityRequest& request : equilibrium.settings.vnorm) {
        const std::optional<double> psi = flux_of_q(traced, q, request.q_vnorm);
        // Skipped requests shift the later entries, so each entry carries its own request.
        if (!psi) continue;
        NormalVelocity flow{request, *psi, {}};
        for (const RayHit& hit : trace_surface(equilibrium, traced.bscoef_psi, *psi)) {
            flow.samples.push_back(flow_at(splines, hit));
        }
        flows.push_back(std::move(flow));
    }
    return flows;
}

}  // namespace nuva
