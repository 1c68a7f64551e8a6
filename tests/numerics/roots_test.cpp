/*
 * Tests the search for brackets, three root finders that work within a bracket, and a minimiser.
 * The finders run on the same simple functions, mostly x * x - 2, so their answers can be set
 * against sqrt2 and against each other. They differ in how they fail: rtbis returns a number in
 * any case, rtsafe and secroot return an empty optional for a bad bracket, and only rtbis and
 * rtsafe print a message on out.
 */
#include "numerics/roots.h"

#include <cmath>
#include <numbers>

#include "base/constants.h"
#include "numerics/minimise.h"
#include "support/sandbox.h"

namespace nuva::test {
namespace {

using Roots = Sandbox;
using Minimum = Sandbox;
using std::numbers::sqrt2;

double sine(double x) { return std::sin(x); }
double parabola(double x) { return x * x - 2.0; }
ValueAndSlope parabola_and_slope(double x) { return {parabola(x), 2.0 * x}; }

TEST_F(Roots, ScanFindsStrictSignChangesUpToItsCapacity) {
    // The cells are 0.5 wide, and the three changes are those at pi, 2 pi and 3 pi = 9.42. The
    // zero at x = 0 is itself an end of a cell and is not counted.
    const Brackets brackets = zbrak(sine, {0.0, 10.0}, 20);
    ASSERT_EQ(brackets.size(), 3U);
    EXPECT_EQ(brackets[0].lo, 3.0);
    EXPECT_EQ(brackets[2].hi, 9.5);
    // The sine changes sign 31 times here, more than the brackets can hold; the surplus is dropped
    // without an error.
    EXPECT_EQ(zbrak(sine, {0.0, 100.0}, 200).size(), Brackets::kCapacity);
    EXPECT_TRUE(zbrak([](double x) { return x; }, {-1.0, 1.0}, 2).empty());
    EXPECT_THAT(stop_text([] {
                    zbrak(sine, {1.0, 1.0}, 5);
                }),
                HasSubstr("[zbrak]: x1 =  1.0  and x2 =  1.0\n"));
}

TEST_F(Roots, AreFoundWhateverTheScaleSignAndOrderOfTheEnds) {
    // At 1e-200 the end values -2e-200 and 7e-200 have a product that underflows to zero, so the
    // signs must not be compared through it.
    for (const double scale : {1.0, -1.0, 1e-200, -1e200}) {
        const auto f = [&](double x) { return scale * parabola(x); };
        const auto with_slope = [&](double x) { return ValueAndSlope{f(x), scale * 2.0 * x}; };
        EXPECT_EQ(zbrak(f, {0.0, 3.0}, 12).size(), 1U);
        for (const Interval ends : {Interval{0.0, 3.0}, Interval{3.0, 0.0}}) {
            EXPECT_NEAR(rtbis(f, ends, 1e-10, console), sqrt2, 1e-10);
            EXPECT_NEAR(rtbis(f, ends, 0.0, console), sqrt2, 5e-16);
            EXPECT_NEAR(rtsafe(with_slope, ends, 1e-14, 8, console).value(), sqrt2, 1e-14);
            // The last argument bounds the function value and so grows with the scale. As the
            // slope at the root is 2.83, a value of 1e-12 means an error in x of about 3.5e-13.
            EXPECT_NEAR(secroot(f, ends, 200, 0.0, 1e-12 * std::abs(scale)).value(), sqrt2, 1e-12);
        }
    }
    EXPECT_EQ(out.str(), "");
}

TEST_F(Roots, NewtonIsKeptInsideTheBracket) {
    const auto f = [](double x) {
        // A Newton step from 40 would land near -2300, because the slope there is only 1 / 1522.
        EXPECT_TRUE(x >= -3.0 && x <= 40.0);
        return ValueAndSlope{std::atan(x - 1.0), 1.0 / (1.0 + square(x - 1.0))};
    };
    EXPECT_NEAR(rtsafe(f, {-3.0, 40.0}, 1e-12, 100, console).value(), 1.0, 1e-12);
}

TEST_F(Roots, EndsOfOneSignOrWithoutAValueAreNoBracket) {
    for (const Interval ends : {Interval{2.0, 3.0}, Interval{0.0, std::nan("")}}) {
        out.str("");
        EXPECT_EQ(rtbis(parabola, ends, 1e-10, console), ends.lo);
        EXPECT_FALSE(rtsafe(parabola_and_slope, ends, 1e-10, 100, console));
        EXPECT_FALSE(secroot(parabola, ends, 100, 1e-9, 1e-9));
        EXPECT_EQ(out.str(), "[rtbis]: root must be bracketed\n[rtsafe]: root is not bracketed\n");
    }
    // The secant through (-1, -1) and (1, 1) goes straight to 0, in the middle of the gap without
    // values.
    const auto holed = [](double x) { return std::abs(x) < 0.5 ? std::nan("") : x; };
    EXPECT_FALSE(secroot(holed, {-1.0, 1.0}, 100, 1e-9, 1e-9));
}

TEST_F(Roots, AnEndMayBeTheRoot) {
    const auto line = [](double x) { return ValueAndSlope{x - 1.0, 1.0}; };
    EXPECT_EQ(rtsafe(line, {1.0, 2.0}, 1e-9, 10, console), 1.0);
    EXPECT_EQ(rtsafe(line, {0.0, 1.0}, 1e-9, 10, console), 1.0);
    EXPECT_EQ(secroot([](double x) { return x * (x - 1.0); }, {0.0, 1.0}, 10, 1e-9, 1e-9), 0.0);
}

TEST_F(Roots, SpentIterationsGiveTheLastEstimate) {
    // Halving 1 down to 1e-200 takes about 664 steps, more than rtbis allows, yet its estimate is
    // already below 1e-100.
    EXPECT_NEAR(rtbis([](double x) { return x - 1e-200; }, {0.0, 1.0}, 0.0, console), 0.0, 1e-100);
    // One Newton step from the midpoint: 1.5 - 0.25 / 3 = 17 / 12.
    EXPECT_NEAR(rtsafe(parabola_and_slope, {1.0, 2.0}, 1e-14, 1, console).value(), 17 / 12., 1e-15);
    EXPECT_EQ(secroot(parabola, {2.0, 1.0}, 0, 1e-9, 1e-9), 1.0);
    EXPECT_EQ(out.str(),
              "[rtbis]: too many bisections\n[rtsafe]: maximum number of iterations exceeded\n");
}

TEST_F(Minimum, OfASmoothFunctionTakesFewEvaluations) {
    int calls = 0;
    const auto f = [&](double x) {
        ++calls;
        return std::exp(x) - 3.0 * x;
    };
    const Sample minimum = brent(f, 4.0, 0.5, 0.0, 1e-7, console);
    EXPECT_NEAR(minimum.x, std::log(3.0), 3e-7);
    // The value is far more exact than the position, since near a minimum its error goes with the
    // square: 1.5 * (3e-7)^2 is about 1.4e-13.
    EXPECT_NEAR(minimum.y, 3.0 - 3.0 * std::log(3.0), 1e-12);
    EXPECT_LT(calls, 16);  // golden sections alone need 35
}

TEST_F(Minimum, IsFoundAtACornerAndAtAnEnd) {
    const auto corner = [](double x) { return std::abs(x - 1.0); };
    EXPECT_NEAR(brent(corner, 0.0, 0.5, 3.0, 1e-8, console).x, 1.0, 3e-8);
    // The function rises from 2 to 3, so the middle point is no lower than both ends and the
    // search closes in on the end itself.
    EXPECT_NEAR(brent(corner, 2.0, 2.5, 3.0, 1e-8, console).x, 2.0, 6e-8);
    EXPECT_EQ(err.str(), "");
    // Golden sections alone would need some 500 steps to narrow this range to 1e-8.
    brent(corner, -1e100, 0.5, 1e100, 1e-8, console);
    EXPECT_THAT(err.str(), HasSubstr("brent exceed maximum iterations."));
}

}  // namespace
}  // namespace nuva::test
