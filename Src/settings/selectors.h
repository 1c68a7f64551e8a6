// The integer keys that choose between models, with the numbers that stand for them in the input
// file. A key may hold any other number too; the code that reads it says what happens then.
#pragma once

namespace nuva {

/// The number that the input file gives for a selector.
template <class Selector>
constexpr int code(Selector selector) {
    return static_cast<int>(selector);
}

/// `tri_type`
enum class Shape {
    rectangle = -1,
    ellipse = 0,
    cosine_series = 1,
    fixed_d = 2,
    fixed_cos3 = 3,
    cubic_spline = 4,  ///< its table ends just beyond the top of the plasma
    fourier_series = 5,
    cubic_spline_to_top = 6,  ///< its table ends at θ = π/2
    table = 8,
    outer_flux = 10,  ///< no curve; the flux is held beyond a radius
    two_curves = 13,
    analytic_d = 18,
};

/// `grid_type`. Subtracted from -10, each also fits the box around the boundary first.
enum class GridType {
    uniform = 0,
    geometric = 1,
    half_geometric = 2,
    tabulated = 3,
};

constexpr bool fits_box(GridType type) { return code(type) <= -10; }

/// The spacing model, whether or not the box is fitted.
constexpr GridType spacing_of(GridType type) {
    return fits_box(type) ? static_cast<GridType>(-(code(type) + 10)) : type;
}

/// `broot`: which root of the Bernoulli equation is the density.
enum class RootChoice {
    transonic = 0,  ///< heavy in the core, light at the edge
    heavy = 1,
    light = 2,
    heavy_shaped = 4,  ///< as `heavy`, with the poloidal Mach number given by its shape function
    transonic_shaped = 5,
};

constexpr bool is_transonic(RootChoice broot) {
    return broot == RootChoice::transonic || broot == RootChoice::transonic_shaped;
}
constexpr bool shapes_mach_theta(RootChoice broot) {
    return broot == RootChoice::heavy_shaped || broot == RootChoice::transonic_shaped;
}

/// `f_opt`: the law of the toroidal field.
enum class FieldLaw {
    none = 0,
    power = 1,
    pressure_balance = 2,
    reversed_field = 5,
};

/// `p_opt`, `p_e_opt`, `p_i_opt`. Every number but 10 selects the power law.
enum class PressureLaw {
    power = 0,
    quartic = 10,
};

/// `bc_type`. A type named `coarse_…` sets plain values on the levels below `bc_switch` points.
enum class BcType {
    plain = 1,
    capped_relaxation = 2,  ///< sets no values; `max_orp` caps the relaxation factor
    mirror = 3,
    coarse_mirror = 4,
    psiprim = 5,           ///< reads "psiprim.dat" and sets no values
    flux_with_vacuum = 7,  ///< prescribed flux, with vacuum far from the centre
    flux = 8,
    plain_rotating = 11,  ///< from here on for two fluids only
    coarse_mirror_rotating = 14,
    plain_edge_flow = 21,
    mirror_edge_flow = 23,
    coarse_mirror_edge_flow = 24,
    coarse_limited = 34,
    coarse_limited_zero = 44,
    coarse_limited_den = 54,
    coarse_limited_den_zero = 64,
    triangle = 103,
    coarse_triangle = 104,
    inner_triangle = 113,
    coarse_inner_triangle = 114,
};

constexpr bool prescribes_boundary_flux(BcType type) {
    return type == BcType::flux_with_vacuum || type == BcType::flux;
}
/// The boundary value of `psi_diff` comes from `omega_0` or from "vphi_edge.dat".
constexpr bool prescribes_edge_flow(BcType type) { return code(type) > 20; }
constexpr bool uses_triangles(BcType type) { return code(type) > 100; }

/// How the nearest boundary point is found: a negative `bc_type` asks for minimisation.
enum class FootSearch {
    minimum = -1,
    newton = 1,
};

/// `jump_option`. Every other number solves nothing.
enum class JumpOption {
    smoothed = -7,
    standard = 0,
    unsolved = 1,
};

/// `gravity_type`
enum class Gravity {
    none = 0,
    point_mass = 1,
    uniform = 2,
};

}  // namespace nuva
