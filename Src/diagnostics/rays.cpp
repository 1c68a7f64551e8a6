#include "diagnostics/rays.h"

#include <algorithm>

#include "base/constants.h"
#include "base/stop.h"
#include "profiles/ghost_table.h"
#include "settings/advice.h"

namespace nuva {
namespace {

/// The first ray's search starts this fraction of the box's width plus height from the origin.
constexpr double kFirstInnerEnd = 0.002;

/// The contour that a fan of rays looks for.
struct Target {
    const FieldSpline& psi;
    double level;
    double flux_scale;  ///< what the search's tolerance on the flux is a fraction of
    Point origin;
};

class Ray {
  public:
    Ray(const Target& target, int index)
        : target_(target),
          theta_(kTwoPi * (index / (kRays - 1.0))),
          cloc_(std::cos(theta_)),
          sloc_(std::sin(theta_)) {}

    RayHit at(double r) const {
        return {theta_, r, {target_.origin.x + r * cloc_, target_.origin.z + r * sloc_}};
    }

    std::optional<double> search(Interval radii) const {
        const auto findsurf = [&](double r) {
            return (target_.psi(at(r).point) - target_.level) / target_.flux_scale;
        };
        return find_root(findsurf, radii);
    }

  private:
    const Target& target_;
    double theta_;
    double cloc_;
    double sloc_;
};

/// Each search starts at half the distance found on the ray before it. Where it fails, the distance
/// is `missed(ray, that earlier distance)`.
template <class Missed>
std::vector<RayHit> trace(const Equilibrium& eq, const Target& target, Missed&& missed) {
    const Point axis = eq.axis();
    const Point low = eq.grid.lower_left();
    const Point high = eq.grid.upper_right();
    const double outer =
        std::max({axis.x - low.x, high.x - axis.x, high.z - axis.z, axis.z - low.z});
    double inner = kFirstInnerEnd * ((high.x - low.x) + (high.z - low.z));

    std::vector<RayHit> hits;
    double r = 0.0;
    for (int index = 0; index < kRays; ++index) {
        const Ray ray(target, index);
        const std::optional<double> found = ray.search({inner, outer});
        r = found ? *found : missed(ray, r);
        hits.push_back(ray.at(r));
        inner = 0.5 * r;
    }
    return hits;
}

double flux_scale(const Equilibrium& eq) {
    const double psi_axis = std::abs(eq.psi_axis());
    return psi_axis > 0.0 ? psi_axis : 1.0;
}

/// The solved flux, in which points outside the boundary that were never set hold 0. They would
/// pass for the contour, so they take the boundary flux, or a value below 0 where that is 0.
Field flux_without_blanks(const Equilibrium& eq) {
    return make_field(eq.grid, [&](int i, int j) {
        const double psi = eq.fields.psi(i, j);
        if (psi != 0.0 || eq.grid.sort_grid(i, j) != PointClass::outside) return psi;
        const double prescribed = boundary_flux(eq.settings, eq.boundary, eq.grid.point(i, j));
        return prescribed != 0.0 ? prescribed : outside_flux(eq.state);
    });
}

}  // namespace

std::vector<RayHit> trace_surface(const Equilibrium& equilibrium, const FieldSpline& psi,
                                  double level) {
    const Grid& grid = equilibrium.grid;
    const double diagonal = distance(grid.lower_left(), grid.upper_right());
    const auto search_whole_ray = [&](const Ray& ray, double) {
        if (const auto r = ray.search({0.0, diagonal})) return *r;
        throw Stop(concat(
            "the flux surface psi = ", level, " is open at the angle ", ray.at(0.0).theta, ": ",
            for_box(equilibrium.settings,
                    {.eqdsk_file = "the box that comes from eqdsk_file must hold the plasma: a "
                                   "grid_type from -10 to -13 fits it to the boundary, one from 0 "
                                   "to 3 takes the file's own; choose the other kind",
                     .fitted = "the box that grid_type fits to the boundary must hold the "
                               "plasma: choose a grid_type from 0 to 3 and a box of your own "
                               "with x_size, z_size, rcenter and zcenter",
                     .own = "the box (x_size, z_size) must hold the plasma"})));
    };
    return trace(equilibrium, {psi, level, flux_scale(equilibrium), equilibrium.axis()},
                 search_whole_ray);
}

std::vector<RayHit> plasma_boundary(const Equilibrium& equilibrium, Console& console) {
    const FieldSpline psi(equilibrium.grid, flux_without_blanks(equilibrium));
    const Target edge{psi, 0.0, flux_scale(equilibrium), {equilibrium.settings.rmajor, 0.0}};
    int misses = 0;
    std::vector<RayHit> hits = trace(equilibrium, edge, [&](const Ray&, double previous) {
        ++misses;
        return previous;
    });
    if (misses > 0) {
        console.warn(concat(misses, " of the ", kRays, " rays of r_edge_of_theta.dat do not meet ",
                            "psi = 0; each repeats the distance of the ray before it"));
    }
    return hits;
}

}  // namespace nuva
