/*
 * Builds the weighted averages over flux surfaces and applies them to fields. The set-up folds the
 * weight into each point's line element and sums the normaliser, so the same tables can serve any
 * number of fields afterwards.
 */
#include "diagnostics/surface_average.h"

#include <utility>

namespace nuva {

AveragingTables surf_ave_setup(const FluxSurfaces& traced, const FieldSpline& ave_base,
                               double ave_option) {
    AveragingTables tables;
    for (const FluxSurface& surface : traced.surfaces) {
        // The points are copied, so the traced surfaces keep their unweighted line elements for
        // other set-ups.
        SurfaceAverage average{.points = surface.points};
        for (SurfacePoint& p : average.points) {
            const double weight = std::pow(ave_base(p.point), ave_option);
            // A base of 0 to the power -1 is infinite and would make the quotient of the integrals
            // NaN; with weight 0 the point drops out of both.
            p.dl *= std::isfinite(weight) ? weight : 0.0;
            average.surf_ave_base += p.dl;
        }
        tables.push_back(std::move(average));
    }
    return tables;
}

std::vector<double> surf_ave(const AveragingTables& tables, const FieldSpline& ave_thing) {
    std::vector<double> averages;
    for (const SurfaceAverage& average : tables) {
        averages.push_back(average([&](const SurfacePoint& p) { return ave_thing(p.point); }));
    }
    return averages;
}

std::vector<double> get_thing_ave(const FluxSurfaces& traced, const FieldSpline& base,
                                  const FieldSpline& thing, double base_option) {
    return surf_ave(surf_ave_setup(traced, base, base_option), thing);
}

std::vector<double> get_jparb(const AveragingTables& tables, const Grid& grid,
                              const DerivedFields& fields) {
    // The product is formed at the grid points and then splined, so a single spline is evaluated
    // on the surfaces.
    const auto jparb = [&](int i, int j) { return fields.j_par(i, j) * fields.b_field(i, j); };
    return surf_ave(tables, {grid, make_field(grid, jparb)});
}

}  // namespace nuva
