/*
 * Checks the two-fluid density updates, which share one signature and can therefore be run in turn
 * through the same tests. `start` builds a 17 by 17 level and refills the fixture's `fields`; an
 * update then reads `fields.n_den` as its starting density and overwrites it with the result, and
 * may change the Mach number in the level's state. Repeated calls thus iterate towards a fixed
 * point, and only another `start` brings back the initial density. The tests compare these fixed
 * points, the recovery of the Mach number, the choice of root, and what happens at points without
 * a root.
 */
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "base/constants.h"
#include "closure/bernoulli_tf.h"
#include "closure/update_rho_tf.h"
#include "support/levels.h"

namespace nuva::test {
namespace {

using Update = DensityUpdate (*)(Level&, Fields&, Search);

class TwoFluidClosure : public Levels {
  public:
    Level start(const Keys& keys) {
        Level level = level_of("two_fluid", keys, 17);
        // Set before the profiles are taken from the level below, so that they are normalised by a
        // flux of 1.
        level.state.psic = level.state.big_psic = level.state.psic_13 = level.state.psi_max = 1.0;
        const Field psi = bowl(level);
        const TwoFluidProfiles profiles = level.two_fluid_profiles();
        fields.psi = make_field(psi, [&](int i, int j) { return std::max(0.95 * psi(i, j), 0.0); });
        // Keeps Ψ = ψ + ψ_diff: for ψ = 0.5 the difference is 0.005 and `big_psi` is 0.505.
        fields.psi_diff = make_field(psi, [&](int i, int j) { return 0.01 * fields.psi(i, j); });
        fields.big_psi = make_field(psi, [&](int i, int j) { return 1.01 * fields.psi(i, j); });
        // Evaluated at the full bowl and not at the 0.95 of it stored in `fields.psi`, so the
        // updates do not start from the profile density of their own flux.
        fields.n_den =
            make_field(psi, [&](int i, int j) { return profiles.d_tf_ofpsi(psi(i, j)); });
        return level;
    }

    TwoFluidPoint point_of(const Level& level, Node node) const {
        const TwoFluidProfiles profiles = level.two_fluid_profiles();
        return two_fluid_point(profiles, level.grid, node, fields, fields.n_den,
                               FaceFlow(profiles, level.grid, fields.big_psi).around(node));
    }

    Fields fields;
};

TEST_F(TwoFluidClosure, ResidualsAndDerivativesAgree) {
    const TwoFluidPoint point = point_of(start({}), {5, 8});
    const double n = 0.8 * point.g_d;
    const auto quotient = [n](auto f) { return (f(1.000001 * n) - f(0.999999 * n)) / (2e-6 * n); };
    // `dbern_dn_den` does not take the second argument. Agreement at a value as large as 1e9 shows
    // that it shifts the residual without altering its slope.
    EXPECT_NEAR(quotient([&](double x) { return point.bernoulli_tf_gauss(x, 1e9); }) /
                    point.dbern_dn_den(n),
                1.0, 1e-6);
    EXPECT_NEAR(quotient([&](double x) { return point.bernoulli_tf_version1(x); }) /
                    point.dbern_dn_den_version1(n),
                1.0, 1e-6);
    EXPECT_THAT(stop_text([&] { point.bernoulli_tf(0.0); }), HasSubstr("n_den must be positive"));
    EXPECT_THAT(stop_text([&] { point.bernoulli_tf_version1(point.alfvenic_density()); }),
                HasSubstr("not yet handled"));

    // Each tight bound leaves out one negative term, so the simpler residual is just below 0 there.
    const double scale = point.g_h / settings.mass;
    for (const double bound :
         {point.get_n_bound_min_true(console), point.get_n_bound_max_true(console)}) {
        EXPECT_LT(point.bernoulli_tf_version1(bound), 0.0);
        EXPECT_GT(point.bernoulli_tf_version1(bound), -0.1 * scale);
    }
}

TEST_F(TwoFluidClosure, EveryUpdateSettlesOnTheSameDensity) {
    // Starts afresh for each update, then lets each call continue from the density of the one
    // before.
    const auto settled = [&](Update update, int calls) {
        Level level = start({{"gamma_e", "1.6666666666666667"}});
        for (int call = 0; call < calls; ++call) update(level, fields, Search::transonic);
        // The Mach number has to be untouched by search and limiter, or the updates would be
        // settling on different problems.
        EXPECT_EQ(level.state.mach_theta_max, 0.2);
        return fields.n_den;
    };
    const Field reference = settled(update_rho_tf, 20);
    // The relaxing updates get 500 calls instead of 20 to come within the same 1e-6 of the
    // reference.
    const std::pair<Update, int> others[] = {{update_rho_tf_no_patching, 20},
                                             {update_rho_tf_version_1, 20},
                                             {update_rho_tf_relax, 500},
                                             {update_rho_tf_relax_version_1, 500}};
    for (const auto& [update, calls] : others) {
        const Field n_den = settled(update, calls);
        for_each_point(
            n_den, [&](int i, int j) { ASSERT_NEAR(n_den(i, j) / reference(i, j), 1.0, 1e-6); });
    }
    // An empty output means that no point was patched on the way.
    EXPECT_EQ(out.str(), "");
}

TEST_F(TwoFluidClosure, TheMachNumberRecoversAtEachUpdatesOwnRate) {
    // From 0.1, halfway to the initial value of 0.2, one call adds 2.5 %, 2 %, 1 % or nothing.
    const std::pair<Update, double> cases[] = {{update_rho_tf, 0.1025},
                                               {update_rho_tf_relax, 0.102},
                                               {update_rho_tf_no_patching, 0.101},
                                               {update_rho_tf_version_1, 0.1}};
    for (const auto& [update, expected] : cases) {
        Level level = start({});
        level.state.mach_theta_max = 0.1;
        update(level, fields, Search::off);
        EXPECT_DOUBLE_EQ(level.state.mach_theta_max, expected);
    }
}

TEST_F(TwoFluidClosure, ATransonicCoreTakesTheHeavyRoot) {
    Level level = start({{"broot", "0"}, {"write_tf_roots", "T"}, {"t_mth", "0.6"}});
    level.state.big_psi_degen = 0.5;
    // The root maps are optional and are asked for with `write_tf_roots`; without them `value()`
    // would throw.
    const RootMaps maps = update_rho_tf(level, fields, Search::off).maps.value();
    // With `broot` 0 the centre, whose Ψ is above the degenerate 0.5, takes the heavy root, and
    // the point near the edge takes the light one. The factor of two checked below keeps the two
    // roots from being mistaken for each other.
    EXPECT_EQ(fields.n_den(9, 9), maps.heavy(9, 9));
    EXPECT_EQ(fields.n_den(3, 9), maps.light(3, 9));
    EXPECT_LT(maps.light(3, 9), 0.5 * maps.heavy(3, 9));
    EXPECT_EQ(maps.heavy(1, 1), 0.0);

    // The smoothed update makes the roots meet at this node's flux, so their smallest distance
    // must be exactly 0.
    level.state.psi_degen = fields.psi(5, 9);
    const DensityUpdate smoothed = update_rho_tf_gauss(level, fields, Search::off);
    EXPECT_EQ(smoothed.closest.min_drho, 0.0);
    EXPECT_GT(smoothed.fmax_2d(5, 9), 0.0);
}

TEST_F(TwoFluidClosure, APointWithoutARootIsPatchedOrStopsTheRun) {
    const Keys too_fast{{"mach_theta_edge", "0.9"}};
    Level level = start(too_fast);
    update_rho_tf(level, fields, Search::off);
    EXPECT_THAT(out.str(), HasSubstr("patching density in i = "));
    // Patching starts only once the limiter has brought the Mach number below 5 % of its initial
    // value, here 0.01.
    EXPECT_LT(level.state.mach_theta_max, 0.05 * 0.2);
    for_each_point(fields.n_den, [&](int i, int j) { EXPECT_GT(fields.n_den(i, j), 0.0); });

    // Where no Mach number is left, the stop names what relaxes the level.
    const std::pair<Keys, const char*> stops[] = {
        {{}, "diverging, set accelerate = .false. and lower fix_orp, or check the profiles"},
        {{{"inter_switch", "17"}}, "diverging, lower fix_orp, or check the profiles"},
    };
    // These two updates do not patch, so they stop instead. An `inter_switch` equal to the grid
    // size of 17 removes the hint about `accelerate`.
    for (const Update update : {update_rho_tf_no_patching, update_rho_tf_version_1}) {
        for (const auto& [keys, advice] : stops) {
            Level again = start(too_fast + keys);
            const std::string stop = stop_text([&] { update(again, fields, Search::off); });
            EXPECT_THAT(stop,
                        HasSubstr("lower mach_theta_edge or, if residual.dat shows the solve "));
            EXPECT_THAT(stop, testing::EndsWith(advice));
        }
    }
}

// The first point without a root stops the first pass, and the limiter patches it at once. The
// pass that follows reads the patched point's density, never the one it had before the call.
TEST_F(TwoFluidClosure, APatchedPointEntersTheNewPassWithItsProfileDensity) {
    const Keys too_fast{{"mach_theta_edge", "0.9"}};
    Level level = start(too_fast);
    update_rho_tf(level, fields, Search::off);
    Node patched;
    // Reads the first line of the output only, which names the first patched point.
    ASSERT_EQ(
        std::sscanf(out.str().c_str(), "patching density in i = %d j = %d", &patched.i, &patched.j),
        2);

    const auto neighbours_after = [&](double start_factor) {
        Level again = start(too_fast);
        // Changes nothing but the density this point had before the call. If a pass still read
        // that value, the neighbours would differ between the factors 1.0 and 1.5, and they are
        // compared exactly.
        fields.n_den(patched) *= start_factor;
        update_rho_tf(again, fields, Search::off);
        return std::pair(fields.n_den(patched.i + 1, patched.j),
                         fields.n_den(patched.i, patched.j + 1));
    };
    EXPECT_EQ(neighbours_after(1.0), neighbours_after(1.5));
}

// Below the floor every further point without a root still takes one step off the Mach number and
// starts the pass again, so each pass names the points patched before it.
TEST_F(TwoFluidClosure, AtItsFloorTheLimiterStillLowersTheMachNumberAndStartsAgain) {
    Level level = start({{"mach_theta_edge", "0.9"}, {"broot", "0"}});
    // Half of the floor, 0.5 · 0.05 · 0.2 = 0.005, so the limiter patches from the first point
    // without a root.
    const double below_floor = 0.5 * 0.05 * settings.mach_theta_max_initial;
    level.state.mach_theta_max = below_floor;
    update_rho_tf(level, fields, Search::off);

    std::istringstream lines(out.str());
    std::set<std::pair<int, int>> patched;
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        std::pair<int, int> node;
        ASSERT_EQ(std::sscanf(line.c_str(), "patching density in i = %d j = %d", &node.first,
                              &node.second),
                  2)
            << line;
        // The set keeps each point once, while `count` takes in the repeats from later passes.
        patched.insert(node);
        ++count;
    }
    const int points = static_cast<int>(patched.size());
    // With a single point the sum below would be 1 whether or not the passes start again.
    ASSERT_GE(points, 2);
    // The passes name 1, 2, 3, ... points in turn. Three points would give 1 + 2 + 3 = 6 = 3·4/2
    // lines.
    EXPECT_EQ(count, points * (points + 1) / 2);
    // Each point costs one step of 1e-12; the tolerance is far smaller, so a missing or an extra
    // step shows.
    EXPECT_NEAR(below_floor - level.state.mach_theta_max, points * 1e-12, 1e-16);
}

TEST_F(TwoFluidClosure, VacuumPointsGetANumberDensity) {
    write_table("psioftheta.dat", 0.0, kTwoPi, 5, [](double) { return 0.0; });
    Level level = start({{"bc_type", "8"}});
    // A negative flux puts this point in the vacuum, where it must get the edge number density,
    // not a mass density and not 0.
    fields.psi(3, 9) = -0.01;
    update_rho_tf(level, fields, Search::off);
    EXPECT_DOUBLE_EQ(fields.n_den(3, 9), settings.d_tf_edge);
}

}  // namespace
}  // namespace nuva::test
