/*
 * Tests interpolation in tables, the ordering and searching of tables, and the periodic spline.
 * The accuracy tests of the spline share periodic_error, which samples radius at uneven angles,
 * fits the spline and returns its largest error, so that the order of convergence and the effect
 * of a closing point come down to comparing two numbers.
 */
#include "numerics/interpolation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/constants.h"
#include "support/sandbox.h"

namespace nuva::test {
namespace {

using Numbers = std::vector<double>;
using ::testing::ElementsAre;

TEST(Interpolation, CornersRunAnticlockwiseFromTheLowerLeft) {
    // A bilinear function is reproduced exactly, here 1 + 0.6 + 2.4 - 1.2 = 2.8. Its corner values
    // 7, 1, 5 and -9 all differ, so a wrong order of the corners shows.
    const auto f = [](double x, double z) { return 1.0 + 2.0 * x - 3.0 * z + 5.0 * x * z; };
    EXPECT_NEAR(lin_interp_2d({f(-1, -1), f(1, -1), f(1, 1), f(-1, 1)}, 0.3, -0.8), f(0.3, -0.8),
                1e-14);
}

TEST(Interpolation, TablesAreOrderedAndSearched) {
    EXPECT_THAT(indexx(Numbers{3, 1, 2, 1}), ElementsAre(1, 3, 2, 0));
    EXPECT_TRUE(indexx({}).empty());
    const Numbers up{1, 2, 3};
    const Numbers down{3, 2, 1};
    EXPECT_EQ(locate(up, 0.0), 0U);
    // An entry equal to the argument is not counted in a rising table but is counted in a falling
    // one: 2.0 gives 1 here and 2 below.
    EXPECT_EQ(locate(up, 2.0), 1U);
    EXPECT_EQ(locate(up, 4.0), 3U);
    EXPECT_EQ(locate(down, 2.5), 1U);
    EXPECT_EQ(locate(down, 2.0), 2U);
}

double radius(double angle) { return 2.0 + std::cos(angle) + 0.3 * std::sin(2.0 * angle); }

/// The largest error over several turns of the spline through `count` uneven angles, to which the
/// angles `closing` are added.
double periodic_error(int count, const Numbers& closing = {}) {
    Numbers angles;
    for (int k = 0; k < count; ++k) {
        const double even = kTwoPi * k / count;
        // The slope against even is 1 + 0.3 cos(even), at least 0.7, so the angles rise strictly,
        // as the spline requires.
        angles.push_back(-1.0 + even + 0.3 * std::sin(even));
    }
    for (const double angle : closing) angles.push_back(angle);
    Numbers radii;
    for (const double angle : angles) radii.push_back(radius(angle));
    const CubicSpline spline = periodic_spline(angles, radii);
    double error = 0.0;
    for (int k = -2000; k <= 2000; ++k) {
        error = std::max(error, std::abs(spline.splint(0.01 * k) - radius(0.01 * k)));
    }
    return error;
}

TEST(PeriodicSpline, IsOfFourthOrderAtEveryAngle) {
    EXPECT_LT(periodic_error(64), 2e-5);
    EXPECT_NEAR(std::log2(periodic_error(32) / periodic_error(64)), 4.0, 0.2);
}

TEST(PeriodicSpline, TakesARoundedLastAngleForTheClosingPoint) {
    // The turn closes at -1 + 2 pi = 5.283185, so this entry lies just beyond it and the next just
    // short of it. Either must leave the error the same to the last bit.
    EXPECT_EQ(periodic_error(16, {5.2832}), periodic_error(16));
    EXPECT_EQ(periodic_error(16, {5.2831}), periodic_error(16));
}

TEST(PeriodicSpline, RefusesTablesThatAreNotOneTurn) {
    // The third table is refused because it is in degrees. In the fourth, 2 pi closes the turn and
    // leaves two distinct angles.
    const struct {
        Numbers angles;
        const char* message;
    } cases[] = {
        {{0, 1, 1, 2}, "bad xa input."},
        {{0, std::nan(""), 1, 2}, "bad xa input."},
        {{0, 90, 180, 270}, "more than one turn"},
        {{0, kPi, kTwoPi}, "at least three"},
        {{}, "at least three"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(stop_text([&] { periodic_spline(c.angles, c.angles); }), HasSubstr(c.message));
    }
    EXPECT_THROW(CubicSpline().splint(0.0), Stop);
}

}  // namespace
}  // namespace nuva::test
