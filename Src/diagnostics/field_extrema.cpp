/*
 * Finds the strongest and weakest field on a surface by minimising over the poloidal angle, and
 * maps the local trapped fraction onto the grid. The maxima that `field_extrema` returns, one per
 * surface, come back to `get_trapped` as a fitted profile in ψ, so both work on the same
 * `FluxSurfaces`.
 */
#include "diagnostics/field_extrema.h"

#include <algorithm>

#include "base/constants.h"
#include "numerics/minimise.h"

namespace nuva {
namespace {

constexpr int kModbOrd = 2;
constexpr double kAngleMargin = 1e-6;
constexpr double kAngleTolerance = 0x1p-26;  // the square root of the rounding error
constexpr double kUndefined = -1.0;

}  // namespace

FieldExtrema field_extrema(const FluxSurfaces& traced, const FluxSurface& surface,
                           Console& console) {
    const auto least = [&](const auto& objective) {
        return brent(objective, kAngleMargin, kPi, kTwoPi - kAngleMargin, kAngleTolerance, console);
    };
    const auto modbval_min = [&](double theta) { return traced.b_field(surface.point_at(theta)); };
    // The minimiser finds the maximum as the least value of -B; the sign is undone in `bmax`.
    const auto modbval = [&](double theta) { return -modbval_min(theta); };

    const Sample maximum = least(modbval);
    const Sample minimum = least(modbval_min);
    const Point weakest = surface.point_at(minimum.x);
    return {.bmax = -maximum.y,
            .boot_bmin = minimum.y,
            .boot_r_of_bmin = weakest.x,
            .boot_bp_at_bmin = traced.bscoef_bpol(weakest)};
}

Field get_trapped(const Equilibrium& equilibrium, const DerivedFields& fields,
                  const FluxSurfaces& traced, std::span<const FieldExtrema> extrema) {
    // `extrema[k]` must belong to `traced.surfaces[k]`, with no entry missing.
    const ProfileFit modb_coef(
        samples_over_psi(traced, [&](std::size_t k) { return extrema[k].bmax; }), kModbOrd);
    return make_field(equilibrium.grid, [&](int i, int j) {
        const double psi = equilibrium.fields.psi(i, j);
        // The test for an empty list comes before `back()`, which needs an element.
        if (equilibrium.grid.sort_grid(i, j) == PointClass::outside || traced.surfaces.empty() ||
            psi < traced.surfaces.back().psival) {
            return kUndefined;
        }
        if (psi > traced.surfaces.front().psival) return 0.0;
        // B = 2 T under Bmax = 2.5 T gives √0.2 ≈ 0.447; where B exceeds the fitted maximum, the
        // clamp keeps the root real.
        return std::sqrt(std::max(0.0, 1.0 - fields.b_field(i, j) / modb_coef(psi)));
    });
}

}  // namespace nuva
