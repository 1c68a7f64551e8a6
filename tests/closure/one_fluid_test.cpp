/*
 * Checks the one-fluid density closure, where the density at a point is a root of a Bernoulli
 * residual and `broot` picks the light or the heavy root if there are two. `solve` runs one update
 * on a 33 by 33 level and hands back the level, flux, density, root history and closest approach
 * together, so a test can rebuild the residual with `point_of` and evaluate it at the density
 * found. An update also writes to the level's state, such as `mach_theta_max` and `psi_degen`, so
 * a comparison of two updates has to restore that state in between. The last tests cover the stop
 * messages, the slope limiter and the symmetry report.
 */
#include "closure/bernoulli.h"
#include "closure/limited_slope.h"
#include "closure/symmetry.h"
#include "closure/update_rho.h"
#include "support/levels.h"

namespace nuva::test {
namespace {

class OneFluidClosure : public Levels {
  public:
    struct Solved {
        Level level;
        Field psi;
        Field rho;
        RootHistory history;
        ClosestRoots closest;
    };

    /// One update from a history that is of no help, so that every root comes from its bracket.
    Solved solve(const std::string& example, const Keys& keys, Search search = Search::off) {
        const Level level = level_of(example, keys, 33);
        Solved s{level, bowl(level), Field(33, 33), RootHistory(Field(33, 33)), {}};
        // Set in the copy that the update reads, not in `level`. With `broot` 0 this is the flux
        // at which the choice changes from the light to the heavy root.
        s.level.state.psi_degen = 0.015;
        s.closest = update_rho(s.level, s.psi, s.rho, s.history, search);
        return s;
    }

    static BernoulliPoint point_of(const Solved& s, int i, int j) {
        BernoulliPoint point =
            bernoulli_point(s.level.profiles(), s.level.grid.point(i, j), s.psi(i, j));
        // The slope is taken from |ψ|. It has to be the gradient the update itself used, or the
        // residual at the density found would not vanish to 1e-9.
        const Field size = make_field(s.psi, [&](int a, int b) { return std::abs(s.psi(a, b)); });
        point.gradient = psi_derivative(s.level.grid, i, j, size);
        return point;
    }
};

TEST_F(OneFluidClosure, TheDensityIsTheChosenRootOfTheResidual) {
    const Keys gravity{{"gravity_type", "1"}, {"g_gravity", "1e5"}, {"m_gravity", "1e5"}};
    for (const int broot : {0, 1, 2}) {
        const Solved s =
            solve("flowing", gravity + Keys{{"broot", to_text(broot)}, {"t_mth", "0.6"}});
        // Indices start at 1, so columns 2 to 32 leave out both edges of the grid.
        for (int i = 2; i < 33; ++i) {
            const BernoulliPoint point = point_of(s, i, 15);
            const double rho = s.rho(i, 15);
            EXPECT_NEAR(point.bernoulli(rho) / point.g_h, 0.0, 1e-9);
            // The residual rises through the light root and falls through the heavy one, so the
            // sign of its slope tells which was taken. With `broot` 0, a flux of 0.02 must give
            // the heavy root and 0.01 the light one.
            const bool heavy = broot == 1 || (broot == 0 && s.psi(i, 15) >= 0.015);
            EXPECT_EQ(point.dbern_drho(rho) < 0.0, heavy) << "broot " << broot << ", column " << i;
            // Central difference with a step of 1e-6 ρ to either side, hence the divisor 2e-6 ρ.
            const double quotient =
                (point.bernoulli(1.000001 * rho) - point.bernoulli(0.999999 * rho)) / (2e-6 * rho);
            EXPECT_NEAR(point.dbern_drho(rho) / quotient, 1.0, 1e-6);
        }
    }
}

TEST_F(OneFluidClosure, FollowingTheLastRootsLandsOnTheSameRoots) {
    Solved s = solve("transonic", {});
    // Both updates below start from this state. Without restoring it, the second would inherit
    // whatever Mach number and degenerate flux the first left behind.
    const RunState state = s.level.state;
    for (const bool exchanged : {false, true}) {
        RootHistory history = s.history;
        RootHistory none(Field(33, 33));
        // Each root is now guessed from the other one's last value; the update must not follow
        // such a guess to the wrong root.
        if (exchanged) std::swap(history.light, history.heavy);
        // A flux 3 % lower moves the roots, so the old ones are near guesses and not already the
        // answer.
        const Field psi = make_field(s.psi, [&](int i, int j) { return 0.97 * s.psi(i, j); });
        Field followed(33, 33);
        Field bracketed(33, 33);
        s.level.state = state;
        update_rho(s.level, psi, followed, history, Search::off);
        s.level.state = state;
        update_rho(s.level, psi, bracketed, none, Search::off);
        for_each_point(psi,
                       [&](int i, int j) { ASSERT_NEAR(followed(i, j), bracketed(i, j), 1e-16); });
    }
}

TEST_F(OneFluidClosure, TheSearchAndTheLimiterFindWhereTheRootsMeet) {
    // 0.3 lies below the Mach number at which the two roots meet and 0.9 above it. The search
    // raises the first, the limiter lowers the second, and both must stop within 0.01 of each
    // other.
    const Solved raised = solve("transonic", {{"mach_theta_max", "0.3"}}, Search::transonic);
    const Solved lowered = solve("transonic", {{"mach_theta_max", "0.9"}}, Search::transonic);
    EXPECT_LT(raised.closest.min_drho, 0.02);
    EXPECT_GT(raised.level.state.mach_theta_max, 0.35);
    EXPECT_NEAR(lowered.level.state.mach_theta_max, raised.level.state.mach_theta_max, 0.01);
    // The flux at the node where the roots come closest becomes the degenerate flux, exactly and
    // without interpolation.
    EXPECT_EQ(raised.level.state.psi_degen, raised.psi(raised.closest.node));
}

TEST_F(OneFluidClosure, TheLimiterAlsoWorksUnderGravity) {
    const Solved s = solve("flowing", {{"mach_theta_max", "0.9"},
                                       {"gravity_type", "1"},
                                       {"g_gravity", "1e5"},
                                       {"m_gravity", "1e5"}});
    // The search is off here, so the limiter alone brought the Mach number down from 0.9.
    EXPECT_GT(s.level.state.mach_theta_max, 0.3);
    EXPECT_LT(s.level.state.mach_theta_max, 0.9);
}

TEST_F(OneFluidClosure, WithoutTwoRootsNothingIsSoughtAndNoDensityIsZero) {
    const Solved at_rest = solve("static", {{"broot", "0"}}, Search::transonic);
    EXPECT_FALSE(at_rest.closest.found());
    EXPECT_EQ(at_rest.level.state.mach_theta_max, 0.0);
    EXPECT_NEAR(at_rest.rho(17, 17) / 1.7e-7, 1.0, 1e-12);

    // At this beta the light root lies too close to the pole to be admitted.
    const Solved one_root = solve("flowing", {{"broot", "2"},
                                              {"beta_center", "400"},
                                              {"mach_phi_max", "0"},
                                              {"t_mth", "1"},
                                              {"mach_theta_max", "0.04"},
                                              {"mach_theta_edge", "0.04"}});
    // The failed bracket is reported but does not end the run, and the columns still get a
    // positive density although the light root was asked for.
    EXPECT_THAT(out.str(), HasSubstr("[rtsafe]: root is not bracketed"));
    for (int i = 2; i < 33; ++i) EXPECT_GT(one_root.rho(i, 17), 0.0);
}

TEST_F(OneFluidClosure, SmoothedRootsMeetAtTheDegenerateFlux) {
    Solved s = solve("smoothed", {});
    const Node node{31, 17};
    // Puts the meeting point of the two roots on a known node, where the lines below can examine
    // it.
    s.level.state.psi_degen = s.psi(node);
    Field fmax_2d(33, 33);
    const ClosestRoots closest =
        update_rho_gauss(s.level, s.psi, s.rho, s.history, Search::off, 31, fmax_2d);
    EXPECT_EQ(s.level.state.delta_bern, 150.0 * 2);
    EXPECT_EQ(closest.min_drho, 0.0);
    const BernoulliPoint point = point_of(s, node.i, node.j);
    EXPECT_NEAR(point.bernoulli_gauss(s.rho(node), fmax_2d(node)) / point.g_h, 0.0, 1e-6);
    // Where the roots have merged, the plain residual is at its maximum: its slope is still
    // positive 1e-10 below the density found and no longer positive at it.
    EXPECT_GT(point.dbern_drho(s.rho(node) - 1e-10), 0.0);
    EXPECT_LE(point.dbern_drho(s.rho(node)), 0.0);
}

TEST_F(OneFluidClosure, HopelessPointsStopTheRun) {
    const std::pair<Keys, const char*> cases[] = {
        {{{"broot", "3"}}, "I don't understand Broot = 3"},
        {{{"mach_theta_edge", "0.9"}}, "error: Mach_theta_max < 0"},
        {{{"gravity_type", "2"}, {"g_gravity", "-1e12"}, {"m_gravity", "1"}}, "error in rhomax = "},
    };
    for (const auto& c : cases)
        EXPECT_THAT(stop_text([&] { solve("flowing", c.first); }), HasSubstr(c.second));

    const BernoulliPoint point = point_of(solve("flowing", {}), 10, 17);
    EXPECT_THAT(stop_text([&] { point.bernoulli(square(point.g_phi)); }),
                HasSubstr("[bernoulli]: This is not yet handled"));
    // The smallest step below zero is refused too, so the check is on the sign and has no
    // tolerance.
    EXPECT_THAT(stop_text([&] { point.dbern_drho(-1e-300); }),
                HasSubstr("[dbern_drho]: rho must be positive"));
}

// A point without a root at any Mach number may come of a diverging solve, so the stop names what
// relaxes the level.
TEST_F(OneFluidClosure, APointWithoutAnyRootIsToldWhatRelaxesItsLevel) {
    const struct {
        Keys keys;
        // Makes the advice name the keys that end in `_0`.
        bool starts_two_fluid;
        // The end of the message. The hint about `accelerate` goes when that key is already off,
        // and also for `jump_option` -7 with `broot` 0 and an `inter_switch` equal to the grid
        // size of 33.
        const char* advice;
    } cases[] = {
        {{}, false, "set accelerate = .false. and lower fix_orp, or check the profiles"},
        {{{"accelerate", "F"}}, false, "lower fix_orp, or check the profiles"},
        {{{"jump_option", "-7"}, {"broot", "0"}, {"inter_switch", "33"}},
         false,
         "lower fix_orp, or check the profiles"},
        {{}, true, "set accelerate_0 = .false. and lower fix_orp_0, or check the profiles"},
    };
    for (const auto& c : cases) {
        Level level = level_of("flowing", Keys{{"mach_theta_edge", "0.9"}} + c.keys, 33);
        settings.starts_two_fluid = c.starts_two_fluid;
        const Field psi = bowl(level);
        Field rho(33, 33);
        RootHistory history(rho);
        EXPECT_THAT(
            stop_text([&] { update_rho(level, psi, rho, history, Search::off); }),
            testing::EndsWith(concat("at any positive mach_theta_max: lower mach_theta_edge or, if "
                                     "residual.dat shows the solve diverging, ",
                                     c.advice)))
            << c.advice;
    }
}

TEST_F(OneFluidClosure, TheLimitedSlopeIsAHarmonicMeanThatVanishesAtAnExtremum) {
    // The slopes on the two sides are 1 and 2, and their harmonic mean is 2·1·2/(1 + 2) = 4/3.
    // Slopes of 1 and -1 give 0 in the next line, and two zero slopes must give 0 and not 0/0.
    EXPECT_DOUBLE_EQ(van_leer_slope(1.0, 2.0, 4.0, 1.0), 4.0 / 3.0);
    EXPECT_EQ(van_leer_slope(1.0, 2.0, 1.0, 1.0), 0.0);
    EXPECT_EQ(van_leer_slope(2.0, 2.0, 2.0, 1.0), 0.0);
    // The last two arguments are the spacings on either side: -1/1 and -2/2 are both -1, and so is
    // their mean.
    EXPECT_DOUBLE_EQ(van_leer_slope_new(0.0, -1.0, -3.0, 1.0, 2.0), -1.0);
}

TEST_F(OneFluidClosure, TheSymmetryReportSeesTheSmallestDifference) {
    Field q(3, 4);
    symmetric(q, "q", console);
    // The mirror image of this point is q(2, 1), which is still 0. A difference of 1e-300 counts,
    // so the comparison has no tolerance.
    q(2, 4) = 1e-300;
    symmetric(q, "q", console);
    EXPECT_EQ(out.str(), "q  is symmetric\nq  is NOT symmetric, Max | Difference | =  1e-300\n");
}

}  // namespace
}  // namespace nuva::test
