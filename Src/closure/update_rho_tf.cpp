/*
 * Solves the two-fluid Bernoulli equation for the number density, with one engine, DensityPass,
 * that a Variant turns into each of the public updates. A pass walks the grid, brackets and finds
 * the roots of each plasma point and writes `n_den` in place. A point without a root changes the
 * shared `mach_theta_max`, or is given up to its profile density, and the whole pass starts again,
 * so a finished pass has used one Mach number throughout. A transonic search may then move the
 * Mach number once more, which calls for further passes.
 */
#include "closure/update_rho_tf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/stop.h"
#include "closure/bernoulli.h"
#include "closure/bernoulli_tf.h"
#include "closure/update_rho.h"
#include "geometry/delta_star.h"
#include "settings/advice.h"

namespace nuva {
namespace {

constexpr double kFixOrpRho = 0.025;
constexpr double kPatchingFloor = 0.05;   ///< of the initial `mach_theta_max`
constexpr double kRootTolerance = 1e-14;  ///< of the density on the axis
constexpr double kAboveAlfvenic = 1.001;
constexpr Ceiling kCeiling{100.0, "Hit the mach_theta_max limit (TF)"};

enum class Bounds {
    by_profile_at_rest,  ///< generous; without poloidal flow up to five times the profile density
    generous,
    version_1,
};

// Only `patching` hands the limiter a floor. The other two have none and differ in whether the
// Mach number must stay positive.
enum class Limiter { patching, staying_positive, stopping_at_zero };

/// What sets the six updates apart.
struct Variant {
    // With 0.025, an initial value of 1.0 and a present value of 0.6, the next call starts from
    // 0.6 + 0.025 · 0.4 = 0.61.
    double mach_recovery = 0.025;  ///< share of the way back to the initial Mach number, per call
    // At 1 the root replaces the density; a smaller weight moves the density only that share of
    // the way.
    double root_weight = 1.0;
    Bounds bounds = Bounds::generous;
    Limiter limiter = Limiter::patching;
    bool core_by_big_psi = true;  ///< the density step follows the ion flux, not ψ
    bool sets_big_psi_degen = true;
    bool always_maps = false;
    bool smoothed = false;
};

class DensityPass {
  public:
    DensityPass(Level& level, Fields& fields, const Variant& variant)
        : level_(level),
          settings_(level.settings),
          fields_(fields),
          variant_(variant),
          patched_(level.n(), level.n()) {
        // solve_point() writes to this field only for a smoothed variant, so the others leave it
        // without a size.
        if (variant.smoothed) result_.fmax_2d = Field(level.n(), level.n());
    }

    // Callable only on a temporary, because it moves the result out: one object serves one update.
    DensityUpdate run(Search search) && {
        double& mach = level_.state.mach_theta_max;
        // For the transonic choice the value of the last call stands, since a pull towards the
        // initial one would undo what the search below had settled on.
        if (settings_.broot != RootChoice::transonic) {
            mach += variant_.mach_recovery * (settings_.mach_theta_max_initial - mach);
        }
        // Marks in `patched_` outlive a pass, so a point once given up is not solved again in the
        // repeats.
        repeat_until_complete([this] { return pass(); });
        if (search == Search::transonic && is_transonic(settings_.broot) &&
            result_.closest.found()) {
            mach = seek_transonic_mach(mach, peak_height(result_.closest.node, true), kCeiling,
                                       level_.console);
            // The densities still belong to the old Mach number, so they and the closest roots are
            // found anew. The limiter may act in these passes too.
            repeat_until_complete([this] { return pass(); });
        }
        return std::move(result_);
    }

  private:
    /// False if the limiter has lowered the Mach number, which calls for a new pass.
    bool pass() {
        // The profiles and the face values depend on the Mach number, which the limiter may have
        // changed since the last pass, so both are rebuilt here.
        const TwoFluidProfiles profiles = level_.two_fluid_profiles();
        const FaceFlow faces(profiles, level_.grid, fields_.big_psi);
        result_.closest = {};
        result_.fstar = {level_.n(), level_.n()};
        if (variant_.always_maps || settings_.write_tf_roots) {
            const Field zeros(level_.n(), level_.n());
            result_.maps = {zeros, zeros, zeros};
        }
        // The terms of a point need densities that do not shift while the sweep overwrites
        // `n_den`. The copy is renewed for each pass and so includes what an interrupted pass has
        // already written.
        n_old_ = fields_.n_den;
        for (int j = 1; j <= level_.n(); ++j) {
            for (int i = 1; i <= level_.n(); ++i) {
                if (level_.grid.is_inside(i, j) && !set_point(profiles, faces, {i, j}))
                    return false;
            }
        }
        level_.state.psi_degen = fields_.psi(result_.closest.node);
        if (variant_.sets_big_psi_degen) {
            level_.state.big_psi_degen = fields_.big_psi(result_.closest.node);
        }
        return true;
    }

    // True once the point has its density, by whichever route; false asks pass() to stop at once.
    bool set_point(const TwoFluidProfiles& profiles, const FaceFlow& faces, Node node) {
        const bool beyond_edge =
            prescribes_boundary_flux(settings_.bc_type) && fields_.psi(node) < 0.0;
        if (beyond_edge || level_.lies_in_vacuum(node.i, node.j)) {
            // The outside density is a mass density, while `n_den` counts particles, hence the
            // division.
            fields_.n_den(node) =
                outside_density(profiles, level_.grid.point(node)) / settings_.mass;
            return true;
        }
        if (patched_(node) == 0) {
            const TwoFluidPoint point =
                two_fluid_point(profiles, level_.grid, node, fields_, n_old_, faces.around(node));
            // Noted before the solve, so it is there even if the point turns out to have no root.
            // Points outside the plasma and patched points leave their entry empty.
            result_.fstar(node) = point.g_fstar;
            if (solve_point(point, node)) return true;
            lower_mach_or_patch(node);
            // The new pass begins from the densities as they now stand, so a point that the
            // limiter has given up shows its neighbours the density it will keep.
            if (patched_(node) != 0) {
                fields_.n_den(node) = profiles.d_tf_ofpsi(fields_.big_psi(node));
            }
            return false;
        }
        fields_.n_den(node) = profiles.d_tf_ofpsi(fields_.big_psi(node));
        level_.console.print("patching density in i = ", node.i, " j = ", node.j);
        return true;
    }

    /// False if the point has no root.
    bool solve_point(const TwoFluidPoint& point, Node node) {
        const TwoFluidResidual residual = point.residual();
        // The light root can be skipped only if nothing uses it: the root maps and the smoothing
        // both need the pair, and so does the search for the closest roots under the other choices
        // of `broot`.
        const bool heavy_suffices =
            (settings_.broot == RootChoice::heavy || settings_.broot == RootChoice::heavy_shaped) &&
            !result_.maps && !variant_.smoothed;
        const RootSearch search{search_range(point, node), settings_.d_tf_center * kRootTolerance,
                                !heavy_suffices, node};

        DensityRoots roots = point.g_phi == 0.0 ? root_at_rest(residual, search)
                                                : find_roots(residual, search, level_.console);
        if (!roots.any()) return false;
        // Smoothing starts from both roots; a point with a single one keeps it as it is.
        if (variant_.smoothed && roots.light && roots.heavy) {
            const SmoothedRoots smoothed = smooth_roots(
                residual, {*roots.light, *roots.heavy},
                degeneracy_weight(level_.state, fields_.psi(node)), search, level_.console);
            roots = smoothed.roots;
            result_.fmax_2d(node) = smoothed.fbernmax;
        }

        // Compares with the degenerate flux as it stood when the pass began, because pass() writes
        // a new one only after its last point.
        const bool in_core = variant_.core_by_big_psi
                                 ? fields_.big_psi(node) >= level_.state.big_psi_degen
                                 : fields_.psi(node) >= level_.state.psi_degen;
        // With a weight of 0.025, a density of 2.0e19 and a root of 3.0e19 give 2.025e19. The
        // roots recorded below are the full ones, not this relaxed density.
        fields_.n_den(node) = std::lerp(fields_.n_den(node), roots.chosen(settings_.broot, in_core),
                                        variant_.root_weight);
        record(node, roots);
        return true;
    }

    /// Without poloidal flow there is one root, where the enthalpy takes up what is left.
    DensityRoots root_at_rest(const TwoFluidResidual& residual, const RootSearch& search) const {
        constexpr int kMostDoublings = 60;
        Interval range = search.range;
        // A residual still positive at the upper end means that the root lies higher. The cap on
        // the doublings ends the loop even if the sign never changes.
        for (int count = 0; count < kMostDoublings && residual(range.hi).value > 0.0; ++count) {
            range.hi *= 2.0;
        }
        // A steep ion pressure gradient can make the residual negative at low densities too.
        if (!(residual(range.lo).value > 0.0)) {
            // Negative and not rising at the lower end: no positive stretch is looked for, and the
            // point counts as having no root. The negated comparisons also send a NaN this way.
            if (!(residual(range.lo).slope > 0.0)) return {};
            const Sample peak = bernoulli_maximum(residual, range, level_.console);
            if (!(peak.y > 0.0)) return {};
            // From the peak upwards the residual goes from positive to negative, which brackets
            // the heavier of its two zeros.
            range.lo = peak.x;
        }
        // Reported as the heavy root alone, so record() makes no map entry for it.
        return {.light = std::nullopt, .heavy = search.solve(residual, range, level_.console)};
    }

    void record(Node node, const DensityRoots& roots) {
        result_.closest.consider(node, roots);
        if (!result_.maps || !roots.light || !roots.heavy) return;
        // Roots of 3 and 1 give 0.5, and the value falls to 0 as the two merge.
        result_.maps->root_diff(node) =
            (*roots.heavy - *roots.light) / (*roots.heavy + *roots.light);
        result_.maps->heavy(node) = *roots.heavy;
        result_.maps->light(node) = *roots.light;
    }

    /// Lowers the Mach number until the point has a root, and gives the point up where that would
    /// take it below the floor. Either way the Mach number moves, even when it is already below
    /// the floor, and the pass must begin again.
    void lower_mach_or_patch(Node node) {
        double& mach = level_.state.mach_theta_max;
        LimiterRule rule{.floor = std::nullopt,
                         .stay_positive = variant_.limiter != Limiter::stopping_at_zero};
        if (variant_.limiter == Limiter::patching) {
            rule.floor = kPatchingFloor * settings_.mach_theta_max_initial;
        }
        const LimitedMach limited = limit_mach_theta(
            mach, peak_height(node, false),
            relaxation_advice(settings_, settings_.relaxes_by_fix_orp(level_.n())), rule);
        // Stored even if the point is given up, so the points solved earlier in this pass no
        // longer match it; that is why the caller returns false.
        mach = limited.mach_theta_max;
        if (!limited.solvable) patched_(node) = 1;
    }

    /// Of the terms that depend on the Mach number, Φ and H follow each trial value; with
    /// `renew_velocity` so do the two that only enter the toroidal velocity.
    PeakHeight peak_height(Node node, bool renew_velocity) const {
        const auto point_at = [this, node](double mach_theta_max) {
            // The trial works on a copy of the state, so probing leaves the level's own Mach
            // number alone.
            RunState trial = level_.state;
            trial.mach_theta_max = mach_theta_max;
            const TwoFluidProfiles profiles(settings_, trial);
            const Cross face_phi =
                on_faces(0.0, cross_at(fields_.big_psi, node.i, node.j),
                         [&](double flux) { return profiles.phi_tf_ofpsi(flux); });
            return two_fluid_point(profiles, level_.grid, node, fields_, n_old_, face_phi);
        };
        const TwoFluidPoint start = point_at(level_.state.mach_theta_max);
        return [this, point_at, start, renew_velocity](double mach_theta_max) {
            TwoFluidPoint point = point_at(mach_theta_max);
            // F* is held at its starting value for all trials rather than following the Mach
            // number.
            point.g_fstar = start.g_fstar;
            if (!renew_velocity) {
                point.g_h_i_prime = start.g_h_i_prime;
                point.g_dstar_term = start.g_dstar_term;
            }
            Interval range = bounds(point);
            // The maximum is sought only above the Alfvénic density, and never below
            // `kLeastDensity`.
            range.lo =
                std::max({kAboveAlfvenic * point.alfvenic_density(), range.lo, kLeastDensity});
            return bernoulli_maximum(point.residual(), range, level_.console).y;
        };
    }

    Interval bounds(const TwoFluidPoint& point) const {
        if (variant_.bounds == Bounds::version_1) return point.bounds_version_1(level_.console);
        if (variant_.bounds == Bounds::by_profile_at_rest && point.g_phi == 0.0) {
            // The upper end is only a first guess, as root_at_rest() doubles it where the root
            // lies higher.
            return {0.0, 5.0 * point.g_d};
        }
        return {point.get_n_bound_min(), point.get_n_bound_max()};
    }

    Interval search_range(const TwoFluidPoint& point, Node node) const {
        auto [lo, hi] = bounds(point);
        if (!(hi > 0.0)) {
            throw Stop(
                "the two-fluid Bernoulli function is not positive: check beta_e_center, "
                "beta_i_center and their edge ratios, or lower the rotation",
                {free_format("error in n_den_max = ", hi), free_format("i,j = ", node.i, node.j)});
        }
        // One per cent of room keeps a root that sits right at the bound inside the range.
        hi *= 1.01;
        const double alfvenic = point.alfvenic_density();
        // A bound close to the Alfvénic density, or above the upper end, is replaced by one just
        // over that density. For an Alfvénic density of 1.0e19, a bound of 1.05e19 becomes
        // 1.001e19, while 1.2e19 stays.
        if (lo <= 1.1 * alfvenic || lo > hi) lo = kAboveAlfvenic * alfvenic;
        return {std::max(lo, kLeastDensity), hi};
    }

    Level& level_;
    const Settings& settings_;
    Fields& fields_;
    Variant variant_;
    GridArray<std::uint8_t> patched_;
    Field n_old_;  ///< the density as it was when the pass began
    DensityUpdate result_;
};

DensityUpdate update_density(Level& level, Fields& fields, Search search, const Variant& variant) {
    return DensityPass(level, fields, variant).run(search);
}

// No recovery here: a Mach number that the limiter has lowered is not raised again by later calls.
constexpr Variant version_1(double root_weight) {
    return {.mach_recovery = 0.0,
            .root_weight = root_weight,
            .bounds = Bounds::version_1,
            .limiter = Limiter::stopping_at_zero,
            .core_by_big_psi = false,
            .sets_big_psi_degen = false,
            .always_maps = true};
}

}  // namespace

DensityUpdate update_rho_tf(Level& level, Fields& fields, Search search) {
    return update_density(level, fields, search, {.bounds = Bounds::by_profile_at_rest});
}

DensityUpdate update_rho_tf_gauss(Level& level, Fields& fields, Search search, int min_ix) {
    // Must be set before the pass, which reads it from the state. With n = 129, `min_ix` = 29 and
    // a factor of 2 it becomes 200.
    level.state.delta_bern = gaussian_width_factor(level, min_ix);
    return update_density(level, fields, search, {.smoothed = true});
}

DensityUpdate update_rho_tf_relax(Level& level, Fields& fields, Search search) {
    // The density step follows ψ here, yet `big_psi_degen` is still written, as that default is
    // left on.
    return update_density(
        level, fields, search,
        {.mach_recovery = 0.02, .root_weight = kFixOrpRho, .core_by_big_psi = false});
}

DensityUpdate update_rho_tf_no_patching(Level& level, Fields& fields, Search search) {
    return update_density(level, fields, search,
                          {.mach_recovery = 0.01, .limiter = Limiter::staying_positive});
}

DensityUpdate update_rho_tf_version_1(Level& level, Fields& fields, Search search) {
    return update_density(level, fields, search, version_1(1.0));
}

DensityUpdate update_rho_tf_relax_version_1(Level& level, Fields& fields, Search search) {
    return update_density(level, fields, search, version_1(kFixOrpRho));
}

}  // namespace nuva
