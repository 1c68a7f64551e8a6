/*
 * Compares numerical integrals with values known in closed form, from the standard library or from
 * a published table. The quadrature test stands alone, while the elliptic ones hand the sandbox's
 * console to the functions and read its err text, which stays empty for good arguments and names
 * the function for bad ones.
 */
#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "numerics/elliptic.h"
#include "numerics/quadrature.h"
#include "support/sandbox.h"

namespace nuva::test {
namespace {

using Elliptic = Sandbox;

TEST(Quadrature, IsExactUpToDegreeTwiceItsPointsLessOne) {
    for (const int nw : {1, 2, 5, 10, 100}) {
        const Quadrature rule = set_weights(nw, -0.5, 1.0);
        EXPECT_EQ(std::ssize(rule.points), nw);
        EXPECT_TRUE(std::ranges::is_sorted(rule.points));
        // The interval is not symmetric about 0, so odd powers do not cancel: degree 1 gives (1 -
        // 0.25) / 2 = 0.375.
        for (int degree = 0; degree < 2 * nw; ++degree) {
            EXPECT_NEAR(integrate(rule, [&](double x) { return std::pow(x, degree); }),
                        (1.0 - std::pow(-0.5, degree + 1)) / (degree + 1), 1e-13);
        }
    }
    EXPECT_EQ(integrate(set_weights(-1, 0.0, 1.0), [](double) { return 1.0; }), 0.0);
}

TEST_F(Elliptic, AgreeWithTheStandardLibrary) {
    for (const double k : {0.0, 0.3, 0.7, 0.9, 0.999}) {
        for (int step = -20; step <= 20; ++step) {
            const double phi = step * kPi / 40.0;
            // The standard functions take the modulus first and the angle second, the reverse of
            // ellf and elle.
            EXPECT_NEAR(ellf(phi, k, console), std::ellint_1(k, phi), 1e-12);
            EXPECT_NEAR(elle(phi, k, console), std::ellint_2(k, phi), 1e-12);
        }
    }
    EXPECT_EQ(err.str(), "");
}

// The values are from Carlson, Numer. Algorithms 10 (1995) 13.
TEST_F(Elliptic, SymmetricFormsHaveThePublishedValues) {
    EXPECT_NEAR(rf(1, 2, 0, console), 1.3110287771461, 1e-13);
    EXPECT_NEAR(rf(2, 3, 4, console), 0.58408284167715, 1e-13);
    EXPECT_NEAR(rd(0, 2, 1, console), 1.7972103521034, 1e-13);
    EXPECT_NEAR(rd(2, 3, 4, console), 0.16510527294261, 1e-13);
}

TEST_F(Elliptic, InvalidArgumentsPauseAndEnd) {
    // With x = 0 the first two arguments are both zero, which is refused, although a single zero
    // is accepted above.
    for (const double x : {0.0, -1.0, HUGE_VAL, std::nan("")}) {
        err.str("");
        EXPECT_TRUE(std::isnan(rf(x, 0.0, 1.0, console)));
        EXPECT_TRUE(std::isnan(rd(x, 0.0, 1.0, console)));
        EXPECT_EQ(err.str(), "PAUSE invalid arguments in rf\nPAUSE invalid arguments in rd\n");
    }
}

}  // namespace
}  // namespace nuva::test
