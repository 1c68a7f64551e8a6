#include "diagnostics/q_profile.h"

#include "base/number_form.h"
#include "base/stop.h"

namespace nuva {
namespace {

/// q is fitted over the outboard radius, which nested surfaces make rise outwards.
std::vector<double> magnetic_shear(const FluxSurfaces& traced) {
    std::vector<Sample> samples;
    for (const FluxSurface& surface : traced.surfaces) {
        if (!samples.empty() && !(surface.rright > samples.back().x)) {
            throw Stop(concat("flux surface ", samples.size() + 1, " (psi = ", surface.psival,
                              ") meets the outboard mid-plane at R = ", surface.rright,
                              ", not outside surface ", samples.size(),
                              " at R = ", samples.back().x,
                              ": the flux surfaces are not nested; check the profiles and the "
                              "convergence of the solution, or raise n"));
        }
        samples.push_back({surface.rright, surface.qval});
    }
    const ProfileFit q_of_r(samples, kQOrd);

    std::vector<double> shear;
    for (const auto& [r, q] : samples) {
        shear.push_back(q == 0.0 ? 0.0 : (r - traced.axis.x) * q_of_r.slope(r) / q);
    }
    return shear;
}

/// The vertex of the parabola q(ψ) that is flat on the axis and leaves the innermost surface with
/// the slope of the chord to the second. It lies as high as that chord half-way to the axis.
double q_on_axis(const FluxSurfaces& traced) {
    if (traced.surfaces.empty()) return 0.0;
    const FluxSurface& first = traced.surfaces[0];
    if (traced.enq() == 1) return first.qval;
    const FluxSurface& second = traced.surfaces[1];
    return line_through({first.psival, first.qval}, {second.psival, second.qval},
                        0.5 * (first.psival + traced.psi_axis));
}

}  // namespace

QProfile q_profile(const FluxSurfaces& traced) {
    const double q_c = q_on_axis(traced);
    const std::vector<Sample> samples = from_edge_to_axis(
        samples_over_psi(traced, [&](std::size_t k) { return traced.surfaces[k].qval; }),
        {traced.psi_axis, q_c});
    return {.shear = magnetic_shear(traced),
            .q_c = q_c,
            .qe = samples.front().y,
            .q_coef = {samples, kQOrd}};
}

}  // namespace nuva
