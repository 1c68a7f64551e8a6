#include "closure/update_rho.h"

#include <algorithm>
#include <cmath>

#include "base/stop.h"
#include "closure/bernoulli.h"
#include "settings/advice.h"

namespace nuva {
namespace {

constexpr double kRootTolerance = 1e-14;
constexpr double kAboveRhoMax = 1.01;  ///< upper end of a bracket, in units of `rho_max`

/// From this size on, a point without a light root is reported.
constexpr int kReportingSize = 65;

/// What sets the two updates apart.
struct Variant {
    Field* fmax_2d = nullptr;    ///< given, the roots are smoothed
    bool has_vacuum = true;      ///< points outside the plasma proper get the edge density
    bool mirrors_ghosts = true;  ///< the gradient sees |ψ| at the ghost points too
    bool bounded_below = true;   ///< brackets start at `rho_min`, not next to 0
    bool ignores_flow = false;   ///< every point takes `rho_max`
    double headroom = 1.0;       ///< a further factor on the upper end of a bracket
    double ceiling = 1.0;        ///< of the transonic search
};

enum class Branch { light, heavy };

/// Newton's method from the point's last root. Above the pole at Φ² the residual is concave in
/// log ρ, so there is at most one root with either sign of the slope: what is found is the root
/// that the bracket search would find. Gives up as soon as it strays from the branch.
std::optional<double> follow_root(const BernoulliPoint& point, Interval range, Branch branch,
                                  double rho) {
    constexpr int kMostSteps = 8;
    constexpr double kSettled = 1e-8;  // relative step; the error left is about its square
    const double lowest = std::max(range.lo, square(point.g_phi));
    for (int count = 0; count < kMostSteps && rho > lowest && rho < range.hi; ++count) {
        const ValueAndSlope b = point.newt_rap(rho);
        if (!(branch == Branch::light ? b.slope > 0.0 : b.slope < 0.0)) break;
        const double step = b.value / b.slope;
        rho -= step;
        if (std::abs(step) < kSettled * rho) return rho;
    }
    return std::nullopt;
}

class DensitySweep {
  public:
    DensitySweep(Level& level, const Field& psi, Field& rho, RootHistory& history,
                 const Variant& variant)
        : level_(level), psi_(psi), rho_(rho), history_(history), variant_(variant) {}

    ClosestRoots run(Search search) {
        repeat_until_complete([this] { return pass(); });
        if (search == Search::transonic && closest_.found()) {  // only ever for `broot` 0 and 5
            level_.state.mach_theta_max = seek_transonic_mach(
                level_.state.mach_theta_max, peak_height(closest_.node, 1.0),
                {variant_.ceiling, "Hit the mach_theta_max limit"}, level_.console);
            repeat_until_complete([this] { return pass(); });
        }
        return closest_;
    }

  private:
    /// False if a point without a root made the limiter lower the Mach number.
    bool pass() {
        const Profiles profiles = level_.profiles();
        closest_ = {};
        for (int j = 1; j <= level_.n(); ++j) {
            for (int i = 1; i <= level_.n(); ++i) {
                if (!level_.grid.is_inside(i, j) || solve_point(profiles, {i, j})) continue;
                const Settings& settings = level_.settings;
                level_.state.mach_theta_max =
                    limit_mach_theta(
                        level_.state.mach_theta_max, peak_height({i, j}, variant_.headroom),
                        relaxation_advice(settings, settings.relaxes_by_fix_orp(level_.n())))
                        .mach_theta_max;
                return false;
            }
        }
        if (is_transonic(broot())) level_.state.psi_degen = flux(closest_.node);
        return true;
    }

    /// False if the point has no root and a lower Mach number is called for.
    bool solve_point(const Profiles& profiles, Node node) {
        const double psi = flux(node);
        if (variant_.has_vacuum && (psi < 0.0 || level_.lies_in_vacuum(node.i, node.j))) {
            rho_(node) = outside_density(profiles, level_.grid.point(node));
            return true;
        }
        BernoulliPoint point = bernoulli_point(profiles, level_.grid.point(node), psi);
        const double rho_max = checked_rho_max(point, node);
        if (point.g_phi == 0.0 || variant_.ignores_flow) {
            rho_(node) = rho_max;
            return true;
        }

        point.gradient = gradient(node);
        const double upper_end = kAboveRhoMax * rho_max * variant_.headroom;
        const double lower_end = variant_.bounded_below ? point.rho_min(upper_end) : 1e-32;
        const DensityRoots roots = roots_at(point, {lower_end, upper_end}, node);
        if (!roots.any()) return keeps_density_without_root(node);

        rho_(node) = roots.chosen(broot(), psi >= level_.state.psi_degen);
        if (is_transonic(broot())) closest_.consider(node, roots);
        return true;
    }

    DensityRoots roots_at(const BernoulliPoint& point, Interval range, Node node) {
        const bool want_both = is_transonic(broot()) || variant_.fmax_2d != nullptr;
        const bool want_light = want_both || broot() == RootChoice::light;
        const bool want_heavy = want_both || !want_light;
        const auto residual = [&](double rho) { return point.newt_rap(rho); };
        const RootSearch search{range, kRootTolerance, want_light, node};

        DensityRoots roots;
        if (want_light)
            roots.light = follow_root(point, range, Branch::light, history_.light(node));
        if (want_heavy)
            roots.heavy = follow_root(point, range, Branch::heavy, history_.heavy(node));
        if ((want_light && !roots.light) || (want_heavy && !roots.heavy)) {
            roots = find_roots(residual, search, level_.console);
        }
        if (roots.light) history_.light(node) = *roots.light;
        if (roots.heavy) history_.heavy(node) = *roots.heavy;

        if (variant_.fmax_2d == nullptr || !(roots.light && roots.heavy)) return roots;
        const SmoothedRoots smoothed =
            smooth_roots(residual, {*roots.light, *roots.heavy},
                         degeneracy_weight(level_.state, flux(node)), search, level_.console);
        (*variant_.fmax_2d)(node) = smoothed.fbernmax;
        return smoothed.roots;
    }

    /// A supersonic solution is not sought by lowering the Mach number.
    bool keeps_density_without_root(Node node) const {
        if (broot() != RootChoice::light) return false;
        if (level_.n() >= kReportingSize) {
            level_.console.print("problem in Bernoulli solver: ");
            level_.console.print("no solution found with prescribed Mach theta!");
            level_.console.print(node.i, node.j);
            level_.console.print("--------------------------");
        }
        return true;
    }

    PeakHeight peak_height(Node node, double headroom) const {
        return [this, node, headroom](double mach_theta_max) {
            RunState trial = level_.state;
            trial.mach_theta_max = mach_theta_max;
            BernoulliPoint point =
                bernoulli_point({level_.settings, trial}, level_.grid.point(node), flux(node));
            point.gradient = gradient(node);
            const double upper_end = kAboveRhoMax * checked_rho_max(point, node) * headroom;
            return bernoulli_maximum([&](double rho) { return point.newt_rap(rho); },
                                     {point.rho_min(upper_end), upper_end}, level_.console)
                .y;
        };
    }

    static double checked_rho_max(const BernoulliPoint& point, Node node) {
        const double rho_max = point.rho_max();
        if (rho_max > 0.0) return rho_max;
        throw Stop(
            "the Bernoulli equation has no positive density: check the gravity keys, gamma "
            "and the density and pressure profiles",
            {free_format("error in rhomax = ", rho_max), free_format("i,j = ", node.i, node.j)});
    }

    /// The flux keeps its sign only where a boundary flux is prescribed.
    double flux(Node node) const {
        const bool is_signed = prescribes_boundary_flux(level_.settings.bc_type) ||
                               (!variant_.mirrors_ghosts && !level_.grid.is_inside(node));
        return is_signed ? psi_(node) : std::abs(psi_(node));
    }

    Gradient gradient(Node node) const {
        const auto [i, j] = node;
        return psi_derivative_new(
            level_.grid, i, j,
            {flux(node), flux({i - 1, j}), flux({i + 1, j}), flux({i, j - 1}), flux({i, j + 1})});
    }

    RootChoice broot() const { return level_.settings.broot; }

    Level& level_;
    const Field& psi_;
    Field& rho_;
    RootHistory& history_;
    Variant variant_;
    ClosestRoots closest_;
};

}  // namespace

ClosestRoots update_rho(Level& level, const Field& psi, Field& rho, RootHistory& history,
                        Search search) {
    // The shape function of the Mach number is not bounded by 1.
    const double ceiling = shapes_mach_theta(level.settings.broot) ? 100.0 : 1.0;
    return DensitySweep(level, psi, rho, history, {.ceiling = ceiling}).run(search);
}

ClosestRoots update_rho_gauss(Level& level, const Field& psi, Field& rho, RootHistory& history,
                              Search search, int min_ix, Field& fmax_2d) {
    level.state.delta_bern = gaussian_width_factor(level, min_ix);
    const Variant smoothed{.fmax_2d = &fmax_2d,
                           .has_vacuum = false,
                           .mirrors_ghosts = false,
                           .bounded_below = level.settings.eq_type == 1,
                           .ignores_flow = level.settings.eq_type == 3,
                           .headroom = 30.0};
    return DensitySweep(level, psi, rho, history, smoothed).run(search);
}

}  // namespace nuva
