/*
 * Tests the LU solver and two Newton solvers for a pair of equations. Each test system returns its
 * two values together with the Jacobian by rows, and newt and mnewt take the same arguments, so
 * one system can go through both. They differ in that newt shortens a step that does not help,
 * while mnewt takes the full one. A failed solution shows in converged, and running out of
 * iterations also prints a line on out.
 */
#include "numerics/newton.h"

#include <cmath>
#include <vector>

#include "numerics/lu.h"
#include "support/sandbox.h"

namespace nuva::test {
namespace {

using Lu = Sandbox;
using Newton = Sandbox;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

// The order is the number of rows, so each row needs at least that many entries.
Matrix matrix(const std::vector<std::vector<double>>& rows) {
    Matrix a(rows.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < a.size(); ++j) a(i, j) = rows[i][j];
    }
    return a;
}

TEST_F(Lu, SolvesASystemThatNeedsPivotingAndKeepsItsDeterminant) {
    const LuFactors factors = u_lu_decomp(matrix({{0, 2, 1}, {1, 1, 1}, {4, -1, 3}})).value();
    std::vector<double> b{-1, 2, 15};
    u_lu_backsub(factors, b);
    EXPECT_THAT(b, Pointwise(DoubleNear(1e-14), {1.0, -2.0, 3.0}));
    const Matrix& u = factors.lu_matrix;
    // The determinant is the product of the diagonal of U, its sign turned by each row exchange:
    // -2 (3 - 4) + (-1 - 4) = -3.
    EXPECT_NEAR(factors.lu_parity * u(0, 0) * u(1, 1) * u(2, 2), -3.0, 1e-14);
}

TEST_F(Lu, PivotsOnScaledSizeAndGivesATieToTheLaterRow) {
    // Each candidate is divided by the largest entry of its row: 10 / 1e5 is less than 1 / 1, so
    // row 0 stays. In the next matrix 4 / 4 equals 2 / 2, and row 1 is taken.
    EXPECT_THAT(ludcmp(matrix({{1, 1}, {10, 1e5}}), console).lu_pivot_rows, ElementsAre(0, 1));
    EXPECT_THAT(ludcmp(matrix({{4, 1}, {2, -1}}), console).lu_pivot_rows, ElementsAre(1, 1));
}

TEST_F(Lu, OnlyAnExactZeroIsSingular) {
    const Matrix dependent = matrix({{1, 2}, {2, 4}});
    const Matrix zero_row = matrix({{0, 0}, {2, 4}});
    EXPECT_FALSE(u_lu_decomp(dependent));
    EXPECT_FALSE(u_lu_decomp(zero_row));
    // Adding 1e-15 moves 4 by one unit in its last place, about 8.9e-16, which leaves a tiny last
    // pivot that is not zero.
    EXPECT_TRUE(u_lu_decomp(matrix({{1, 2}, {2, 4 + 1e-15}})));

    // Where u_lu_decomp gives no result, ludcmp goes on with 1e-20 in place of the zero pivot. It
    // reports the row of zeros but not the dependent rows.
    EXPECT_EQ(ludcmp(dependent, console).lu_matrix(1, 1), 1e-20);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(ludcmp(zero_row, console).lu_matrix(1, 1), 1e-20);
    EXPECT_EQ(err.str(), "PAUSE singular matrix.\n");
}

constexpr NewtonLimits kLimits{100, 1e-12, 1e-9};

/// The unit circle meets the line y = 0.75 x at (0.8, 0.6).
Linearisation circle_and_line(const Vector2& v) {
    return {{v[0] * v[0] + v[1] * v[1] - 1.0, v[1] - 0.75 * v[0]},
            {{{2.0 * v[0], 2.0 * v[1]}, {-0.75, 1.0}}}};
}

/// Full Newton steps diverge from |x| > 1.4.
Linearisation arctangent(const Vector2& v) {
    // From 1.5 the full step is 0.983 * 3.25 = 3.194 and lands at -1.694, farther from the root
    // than before.
    return {{std::atan(v[0]), v[1]}, {{{1.0 / (1.0 + v[0] * v[0]), 0.0}, {0.0, 1.0}}}};
}

TEST_F(Newton, ReachesTheToleranceFromFarAndFromVeryNear) {
    for (const auto solve : {newt, mnewt}) {
        for (const Vector2 start : {Vector2{5.0, 1.0}, {0.8 + 3e-8, 0.6}, {0.8, 0.6}}) {
            const NewtonResult result = solve(circle_and_line, start, kLimits, console);
            EXPECT_TRUE(result.converged);
            EXPECT_THAT(result.x, Pointwise(DoubleNear(1e-9), {0.8, 0.6}));
        }
    }
    EXPECT_EQ(out.str() + err.str(), "");
}

TEST_F(Newton, LineSearchConvergesWhereFullStepsDiverge) {
    for (const double start : {1.5, 10.0, -300.0}) {
        const NewtonResult result = newt(arctangent, {start, 1.0}, kLimits, console);
        EXPECT_TRUE(result.converged);
        EXPECT_NEAR(result.x[0], 0.0, 1e-9);
    }
    EXPECT_FALSE(mnewt(arctangent, {1.5, 1.0}, {5, 1e-12, 1e-9}, console).converged);
    EXPECT_FALSE(newt(arctangent, {10.0, 1.0}, {1, 1e-12, 1e-9}, console).converged);
    EXPECT_EQ(out.str(), "problem in mnewt\nMAXITS exceeded in newt\n");
}

TEST_F(Newton, BacksOutOfARegionWithoutValues) {
    const auto logarithm = [](const Vector2& v) {
        EXPECT_TRUE(std::isfinite(v[0]));
        return Linearisation{{std::log(v[0]), v[1]}, {{{1.0 / v[0], 0.0}, {0.0, 1.0}}}};
    };
    // The full step from 50 is 50 ln 50, about 196, and lands near -146, where the logarithm has
    // no value. Here newt has to shorten it; mnewt, below, does not recover.
    EXPECT_NEAR(newt(logarithm, {50.0, 0.0}, kLimits, console).x[0], 1.0, 1e-9);
    EXPECT_FALSE(newt(logarithm, {-1.0, 0.0}, kLimits, console).converged);
    EXPECT_FALSE(mnewt(logarithm, {50.0, 0.0}, kLimits, console).converged);
}

TEST_F(Newton, AMinimumThatIsNoRootIsNotConverged) {
    const auto no_root = [](const Vector2& v) {
        return Linearisation{{v[0] * v[0] + 1.0, v[1]}, {{{2.0 * v[0], 0.0}, {0.0, 1.0}}}};
    };
    const NewtonResult result = newt(no_root, {3.0, 0.0}, kLimits, console);
    EXPECT_FALSE(result.converged);
    // At x = 0 the slope 2x vanishes while the first value is still 1, so the search ends there
    // without a root. The tolerance is loose because x * x is only 1e-6 at 1e-3.
    EXPECT_NEAR(result.x[0], 0.0, 1e-3);
}

}  // namespace
}  // namespace nuva::test
