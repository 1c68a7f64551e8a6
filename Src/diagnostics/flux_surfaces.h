// The nested flux surfaces between the magnetic axis and the edge, with their safety factors.
#pragma once

#include <cmath>
#include <vector>

#include "diagnostics/derived_fields.h"
#include "diagnostics/fits.h"

namespace nuva {

/// Number of Gauss-Legendre angles in an integral around a surface.
inline constexpr int kNAveInt = 100;

/// A surface at one of the quadrature angles.
struct SurfacePoint {
    double theta = 0.0;  ///< poloidal angle about the magnetic axis
    double r = 0.0;      ///< distance from the axis [m]
    Point point;
    Point tangent;    ///< dR/dθ and dz/dθ
    double dl = 0.0;  ///< the point's share of (1/2π) ∮ dl, quadrature weight included [m]
    double bpol = 0.0;
    double bphi = 0.0;
    double viscosity = 0.0;  ///< r d/dl of ln(ρ/B^1.5), the drive of the poloidal viscous stress

    double b_field() const { return std::sqrt(bpol * bpol + bphi * bphi); }
};

/// (1/2π) ∮ f dl for a function f of the SurfacePoint.
template <class Function>
double line_integral(const std::vector<SurfacePoint>& points, Function&& f) {
    double sum = 0.0;
    for (const SurfacePoint& point : points) sum += f(point) * point.dl;
    return sum;
}

struct FluxSurface {
    double psival = 0.0;  ///< its flux
    double qval = 0.0;    ///< safety factor, (1/2π) ∮ Bφ/(R Bpol) dl
    double rleft = 0.0;   ///< R at the height of the axis, inboard [m]
    double rright = 0.0;  ///< the same outboard
    BSpline bigrtab;      ///< R(θ) on [0, 2π]
    BSpline ztab;         ///< z(θ)
    std::vector<SurfacePoint> points;

    Point point_at(double theta) const { return {bigrtab.dbsval(theta), ztab.dbsval(theta)}; }
};

struct FluxSurfaces {
    Point axis;
    double psi_axis = 0.0;   ///< the edge has the flux 0
    FieldSpline bscoef_psi;  ///< the flux, lowered to a plateau outside the boundary
    FieldSpline bscoef_bpol;
    FieldSpline bscoef_bphi;

    /// From the axis outwards. Every other per-surface table has the same order and length.
    std::vector<FluxSurface> surfaces;

    std::size_t enq() const { return surfaces.size(); }
    double b_field(Point point) const { return std::hypot(bscoef_bpol(point), bscoef_bphi(point)); }
};

/// The fluxes of the (3n - 3)/8 surfaces of an n × n grid: one close to the axis, then equal steps.
std::vector<double> surface_levels(int n, double psi_axis);

/// Traces every level. A flux without a positive maximum has no surfaces.
FluxSurfaces trace_flux_surfaces(const Equilibrium& equilibrium, const DerivedFields& fields);

/// The samples (ψ, value(k)) of the surfaces k in order of increasing flux, from the edge inwards.
template <class Value>
std::vector<Sample> samples_over_psi(const FluxSurfaces& traced, Value&& value) {
    std::vector<Sample> samples;
    for (std::size_t k = traced.enq(); k-- > 0;) {
        samples.push_back({traced.surfaces[k].psival, value(k)});
    }
    return samples;
}

/// Such samples with one more at either end: `axis`, and at ψ = 0 the straight continuation of the
/// two outermost.
std::vector<Sample> from_edge_to_axis(std::vector<Sample> samples, Sample axis);

}  // namespace nuva
