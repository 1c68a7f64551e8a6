/*
 * Reduces one flux surface to the numbers that the bootstrap models take in. The geometry comes
 * from line integrals over the points of the surface and from its innermost and outermost radius;
 * the plasma part splits a single pressure between ions and electrons of equal density. The two
 * parts are independent, and bootstrap_setup joins them.
 */
#include "diagnostics/bootstrap_inputs.h"

#include <algorithm>

#include "base/constants.h"
#include "numerics/quadrature.h"

namespace nuva {
namespace {

constexpr int kPitchPoints = 100;

// `bmax` must be the largest field on this surface, since it scales the field to at most 1.
SurfaceGeometry surface_geometry(const FluxSurface& surface, double bmax) {
    // Interpolation may lift a point a little above the maximum that was found.
    const auto h = [&](const SurfacePoint& p) { return std::min(p.b_field() / bmax, 1.0); };
    // Gives an integral, not an average; divide by `surf_length` to get the mean.
    const auto around = [&](const auto& f) { return line_integral(surface.points, f); };

    SurfaceGeometry g;
    g.surf_length = around([](const SurfacePoint&) { return 1.0; });
    // The cap in `h` matters most below: with λ near 1, a value above 1 could make the root's
    // argument negative and the result NaN.
    g.b2_hat_ave = around([&](const SurfacePoint& p) { return square(h(p)); });
    g.b2_ave = square(bmax) * g.b2_hat_ave;
    g.bm2_ave = around([&](const SurfacePoint& p) { return 1.0 / square(bmax * h(p)); });

    // 1 - (3/4) ⟨h²⟩ ∫ λ dλ/⟨√(1 - λh)⟩: Lin-Liu and Miller, Phys. Plasmas 2 (1995) 1666.
    const double passing = integrate(set_weights(kPitchPoints, 0.0, 1.0), [&](double lambda) {
        return lambda /
               around([&](const SurfacePoint& p) { return std::sqrt(1.0 - lambda * h(p)); });
    });
    g.eff_trap = std::clamp(1.0 - 0.75 * g.b2_hat_ave * passing, 0.0, 1.0);

    const auto [inboard, outboard] =
        std::ranges::minmax(surface.points, {}, [](const SurfacePoint& p) { return p.point.x; });
    g.boot_rcenter = 0.5 * (outboard.point.x + inboard.point.x);
    // Radii of 1 m and 3 m give a centre of 2 m and a ratio of 0.5.
    g.inv_asp_ratio = 0.5 * (outboard.point.x - inboard.point.x) / g.boot_rcenter;
    return g;
}

}  // namespace

SurfacePlasma surface_plasma(const Settings& settings, ValueAndSlope rho, ValueAndSlope pressure) {
    const double n = rho.value / settings.mass;
    const double nprim = rho.slope / settings.mass;
    // The sum of the two temperatures.
    const double t = pressure.value / (settings.ev * n);
    // The quotient rule for p/n: a pressure that falls in step with the density leaves no
    // temperature gradient. The density must not be 0.
    const double tprim = (pressure.slope - pressure.value * nprim / n) / (settings.ev * n);
    const double electrons = settings.pe_ov_p;
    const double ions = 1.0 - electrons;
    return {.boot_ne = n,
            .boot_neprim = nprim,
            .boot_pe = electrons * pressure.value,
            .boot_peprim = electrons * pressure.slope,
            .boot_te = electrons * t,
            .boot_teprim = electrons * tprim,
            .boot_ni = n,
            .boot_niprim = nprim,
            .boot_pi = ions * pressure.value,
            .boot_piprim = ions * pressure.slope,
            .boot_ti = ions * t,
            .boot_tiprim = ions * tprim};
}

BootstrapInputs bootstrap_setup(const Profiles& profiles, const FluxSurface& surface, double bmax) {
    const double psi = surface.psival;
    SurfacePlasma plasma;
    if (profiles.settings().static_equi) {
        plasma = surface_plasma(profiles.settings(), {profiles.dofpsi(psi), profiles.dddpsi(psi)},
                                {profiles.pofpsi(psi), profiles.dpdpsi(psi)});
    }
    return {surface_geometry(surface, bmax), plasma};
}

}  // namespace nuva
