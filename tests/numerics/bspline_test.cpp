/*
 * Tests spline interpolation in one, two and three dimensions, from the choice of knots through
 * the linear solve to values, derivatives and the least value. Polynomials below the order of a
 * spline must come back up to rounding, which checks all steps at once; rough data then show that
 * the fit passes through its points. The remaining tests compare the messages with which bad
 * tables and arguments outside the table stop the program.
 */
#include "numerics/bspline.h"

#include <cmath>
#include <limits>
#include <vector>

#include "numerics/band_matrix.h"
#include "numerics/bspline_2d.h"
#include "numerics/bspline_3d.h"
#include "support/sandbox.h"

namespace nuva::test {
namespace {

using Numbers = std::vector<double>;
using ::testing::ElementsAre;
using ::testing::StartsWith;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

/// Unevenly spaced abscissae that end exactly at `last`.
Numbers uneven(int count, double last) {
    Numbers xs;
    // For k = 0 both corrections vanish, so the last point is exactly `last`. The sine changes by
    // at most 1.69 from one point to the next, hence the spacing stays between 0.08 and 0.32 and
    // the points increase.
    for (int k = count - 1; k >= 0; --k) xs.push_back(last - 0.2 * k - 0.07 * std::sin(2.0 * k));
    return xs;
}

/// A derivative of (1 + x / 3)^degree.
double power_law(int degree, int derivative, double x) {
    if (derivative > degree) return 0.0;
    double factor = 1.0;
    // For example power_law(2, 1, 0) has the factor 2/3 and the power 1, which gives 2/3.
    for (int k = 0; k < derivative; ++k) factor *= (degree - k) / 3.0;
    return factor * std::pow(1.0 + x / 3.0, degree - derivative);
}

template <class Function>
BSpline fit(const Numbers& xs, int order, Function f) {
    Numbers ys;
    for (const double x : xs) ys.push_back(f(x));
    return interp_setup(xs, ys, order);
}

TEST(Knots, FollowTheNotAKnotRule) {
    const double above = 1.0 + std::numeric_limits<double>::epsilon();
    const Knots odd = dbsnak(Numbers{-2, -1, 0, 1}, 3);
    // Four points and order 3 need 4 + 3 = 7 knots, three at each end and one inside. For an odd
    // order the inner knot lies midway between abscissae, here -1 and 0. The last knots are one
    // rounding step above 1, so that x = 1 still lies inside the half-open last interval.
    EXPECT_THAT(odd.all(), ElementsAre(-2, -2, -2, -0.5, above, above, above));
    const Knots even = dbsnak(Numbers{-4, -3, -2, -1, 0, 1}, 4);
    // For an even order the inner knots are abscissae themselves. The second and the last but one,
    // -3 and 0, are passed over.
    EXPECT_THAT(even.all(), ElementsAre(-4, -4, -4, -4, -2, -1, above, above, above, above));
}

using KnotSpacing = Sandbox;

TEST_F(KnotSpacing, IsAnnouncedInTwoLines) {
    announce_knot_spacing(console);
    EXPECT_EQ(out.str(), "subroutine dbsnak: \neps =  2.220446049250313e-16\n");
}

TEST(BSpline, ReproducesPolynomialsBelowItsOrderWhereverTheTableEnds) {
    for (int order = 2; order <= 6; ++order) {
        // As many points as the order is the smallest table allowed; it has no inner knots.
        for (const int count : {order, 11}) {
            // The last knot must lie above the last abscissa whatever its sign. Scaling by 1 + eps
            // would leave 0 where it is and move -0.5 down.
            for (const double last : {1.0, 0.0, -0.5}) {
                SCOPED_TRACE(free_format(order, count, last));
                const BSpline spline = fit(uneven(count, last), order,
                                           [&](double x) { return power_law(order - 1, 0, x); });
                for (int k = 0; k <= 37; ++k) {
                    const double x = std::lerp(spline.first().x, last, k / 37.0);
                    EXPECT_NEAR(spline.dbsval(x), power_law(order - 1, 0, x), 1e-13);
                    EXPECT_NEAR(spline.value_and_slope(x).slope, power_law(order - 1, 1, x), 1e-12);
                    // The derivative of the same degree as the order is included, and it has to be
                    // 0.
                    for (int d = 0; d <= order; ++d) {
                        EXPECT_NEAR(spline.dbsder(d, x), power_law(order - 1, d, x), 1e-9);
                    }
                    EXPECT_EQ(spline.dbsder(-1, x), 0.0);
                }
            }
        }
    }
}

TEST(BSpline, PassesThroughRoughDataAndIsSmoothAtTheKnots) {
    const Numbers xs = uneven(23, 2.0);
    const auto rough = [](double x) { return std::sin(40.0 * x * x); };
    for (int order = 1; order <= 5; ++order) {
        const BSpline spline = fit(xs, order, rough);
        for (const double x : xs) EXPECT_NEAR(spline.dbsval(x), rough(x), 1e-12);
        const Knots knots = dbsnak(xs, order);
        for (std::size_t k = knots.order(); k < knots.count(); ++k) {
            // A spline of order k has k - 2 continuous derivatives at simple knots. For order 1
            // the loop is empty, as a step function may jump.
            for (int d = 0; d <= order - 2; ++d) {
                EXPECT_NEAR(spline.dbsder(d, knots[k]),
                            spline.dbsder(d, std::nextafter(knots[k], -9.0)), 1e-9);
            }
        }
    }
}

TEST(BSpline, FindsItsLeastValueWhereverItLies) {
    // Fits that reproduce a polynomial with two minima between the knots and one with its least
    // value at the first point, and one that dips between rows with a step.
    const auto wavy = [](double x) { return 1.0 + x * (x - 0.5) * (x + 0.3) * (x - 0.9); };
    const Numbers step{1, 1, 1, 1, 0.05, 0.05, 0.05, 0.05};
    const struct {
        BSpline spline;
        const char* what;
    } cases[] = {
        {fit(uneven(11, 1.0), 6, wavy), "wavy"},
        {fit(uneven(11, 1.0), 4, [](double x) { return std::exp(x); }), "rising"},
        {interp_setup(Numbers{0, 1, 2, 3, 4, 5, 6, 7}, step, 4), "step"},
    };
    for (const auto& [spline, what] : cases) {
        // Over the whole table, and over a part that ends inside a knot interval.
        for (const double to : {HUGE_VAL, std::lerp(spline.first().x, spline.last().x, 0.33)}) {
            // An infinite bound is cut back to the table, as least_value() itself must do.
            const double end = std::min(to, spline.last().x);
            double sampled = HUGE_VAL;
            for (int k = 0; k <= 100'000; ++k) {
                sampled = std::min(
                    sampled, spline.dbsval_safe(std::lerp(spline.first().x, end, k / 100'000.0)));
            }
            const double least = spline.least_value(-HUGE_VAL, to);
            // A sampled minimum can only lie too high. The true one must therefore not exceed it,
            // and with 100,001 samples the two have to agree closely.
            EXPECT_LE(least, sampled) << what;
            EXPECT_NEAR(least, sampled, 1e-9) << what;
        }
    }
    const BSpline& rising = cases[1].spline;
    EXPECT_NEAR(rising.least_value(-HUGE_VAL, HUGE_VAL), rising.first().y, 1e-15);
    EXPECT_NEAR(rising.least_value(0.5, HUGE_VAL), rising.dbsval(0.5), 1e-15);
    // The data never fall below 0.05, but the cubic overshoots after the step. Taking the least of
    // the data would miss this.
    EXPECT_LT(cases[2].spline.least_value(0.0, 7.0), 0.0);
    // Comparisons with NaN are false, so a search that just kept the smaller value could lose it.
    // The result has to be NaN.
    EXPECT_TRUE(
        std::isnan(interp_setup(Numbers{0, 1, 2}, Numbers{1, kNan, 1}, 2).least_value(0.0, 2.0)));
    EXPECT_THROW(BSpline().least_value(0.0, 1.0), Stop);
}

TEST(BSpline, StopsOutsideItsTable) {
    const BSpline spline = interp_setup(Numbers{0, 0.5, 1}, Numbers{0, 1, 4}, 2);
    const double last_knot = std::nextafter(1.0, 2.0);
    // The last knot is a rounding step above the last abscissa. dbsval_safe() accepts it, while
    // dbsval() refuses it in the loop below because its last interval is open at the upper end.
    EXPECT_EQ(spline.dbsval_safe(last_knot), 4.0);
    EXPECT_NEAR(spline.dbsval_safe(spline.clamp(7.0)), 4.0, 1e-14);
    EXPECT_EQ(spline.dbsval(spline.clamp(-7.0)), 0.0);
    // There is no tolerance below the first point either, and NaN lies in no interval.
    for (const double x : {-1e-300, last_knot, kNan}) {
        EXPECT_THAT(
            stop_text([&] { spline.dbsval(x); }),
            StartsWith("subroutine dbsval:\nix with xknot(ix) <= x < xknot(ix+1) required.\nx = "));
        // The fifth derivative of a spline of order 2 would be zero everywhere, yet the position
        // is checked first.
        EXPECT_THAT(stop_text([&] { spline.dbsder(5, x); }), StartsWith("subroutine dbsder:\n"));
    }
    EXPECT_THROW(spline.dbsval_safe(1.1), Stop);
    EXPECT_THROW(BSpline().dbsval_safe(0.0), Stop);
    EXPECT_THROW(BSpline().dbsder(1, 0.0), Stop);
}

TEST(BSpline, RefusesTablesThatCannotBeFitted) {
    // Most cases are refused before any equations are set up. The doubled abscissa 1 in the last
    // one passes the check of the order and gives two equal rows, so it is found during the
    // solution.
    const struct {
        Numbers xs;
        int order;
        const char* message;
    } cases[] = {
        {{0, 1, 2}, 4, "0 <= kxord <= nx is required.\nkxord =  4  and nx =  3  is given."},
        {{}, 2, "subroutine dbsnak: error"},
        {{0, 1, 2}, -1, "subroutine dbsnak: error"},
        {{0, 1, 2}, 0, "order of a spline"},
        {uneven(20, 1.0), kMaxSplineOrder + 1, "order of a spline"},
        {{0, 2, 1, 3}, 4, "subroutine dbsint:\nxknot(ix) <= xknot(ix+1) required.\n3 "},
        {{0, kNan, 2, 3}, 2, "abscissa 2 "},
        {{0, 1, 2, HUGE_VAL}, 3, "abscissa 4 "},
        {{0, 1, 1, 2}, 2, "subroutine dbsint: error\nno solution of linear equation system !!!"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(stop_text([&] { interp_setup(c.xs, c.xs, c.order); }), HasSubstr(c.message));
    }
    const Numbers xs{0, 1, 2, 3};
    EXPECT_THROW(interp_setup(xs, Numbers{0, 1}, 2), Stop);
    EXPECT_THROW(dbsint(xs, xs, Knots()), Stop);
    // These knots belong to other abscissae. The points 1 and 2 both fall between the knots 0.2
    // and 3, and the basis function that peaks at 0.1 sees no data, which makes the system
    // singular.
    EXPECT_THROW(dbsint(xs, xs, dbsnak(Numbers{0, 0.1, 0.2, 3}, 2)), Stop);
}

TEST(BandMatrix, ReportsAZeroPivot) {
    BandMatrix ones(2, 1);
    // Elimination leaves 1 - 1 × 1 = 0 as the second pivot.
    ones(0, 0) = ones(0, 1) = ones(1, 0) = ones(1, 1) = 1.0;
    EXPECT_FALSE(ones.banfac());
    // A matrix without rows counts as a failure, not as trivially solved.
    EXPECT_FALSE(BandMatrix(0, 1).banfac());
}

TEST(BSpline2D, ReproducesPolynomialsAndTheirDerivatives) {
    const Numbers xs = uneven(9, 2.0);
    const Numbers ys = uneven(6, 0.0);
    // Unequal orders reveal an exchange of the two directions.
    for (const auto& orders : {std::pair{2, 2}, {2, 4}, {4, 3}}) {
        const auto exact = [&](int dx, int dy, double x, double y) {
            return power_law(orders.first - 1, dx, x) * power_law(orders.second - 1, dy, y);
        };
        // The field is wider than the abscissae; its last columns must not matter.
        const Field data = make_field(Field(11, 6), [&](int i, int j) {
            // Fields count from 1 and the vectors from 0, hence the shift. A single NaN that
            // slipped into the fit would spoil the comparisons below.
            return i > 9 ? kNan : exact(0, 0, xs.begin()[i - 1], ys.begin()[j - 1]);
        });
        const BSpline2D spline = dbs2in(xs, ys, data, orders.first, orders.second);
        for (const double x : {xs.front(), 0.77, 1.5, xs.back()}) {
            for (const double y : {ys.front(), -0.31, ys.back()}) {
                EXPECT_NEAR(spline.dbs2vl(x, y), exact(0, 0, x, y), 1e-13);
                EXPECT_NEAR(spline.dbs2dr(1, 0, x, y), exact(1, 0, x, y), 1e-11);
                EXPECT_NEAR(spline.dbs2dr(1, 2, x, y), exact(1, 2, x, y), 1e-10);
            }
        }
    }
}

TEST(BSpline2D, PassesThroughRoughData) {
    const Numbers xs = uneven(7, -1.0);
    const Numbers ys = uneven(10, 1.0);
    const Field data = make_field(Field(7, 10), [](int i, int j) { return std::sin(i * i * j); });
    for (const int order : {2, 4}) {
        const BSpline2D spline = dbs2in(xs, ys, data, order, order);
        for_each_point(data, [&](int i, int j) {
            EXPECT_NEAR(spline.dbs2vl(xs.begin()[i - 1], ys.begin()[j - 1]), data(i, j), 1e-12);
        });
    }
}

TEST(BSpline2D, StopsWithTheCoordinateAtFault) {
    const Numbers xs{0, 1, 2};
    const Field data(3, 3);
    const BSpline2D spline = dbs2in(xs, xs, data, 2, 2);
    // Both coordinates are outside, and x is the one reported. The knots that follow show the last
    // one a rounding step above 2.
    EXPECT_THAT(stop_text([&] { spline.dbs2vl(5, 5); }),
                HasSubstr("required.\nx =  5.0\n\n0.0 0.0 1.0 2.0000000000000004 2.0"));
    EXPECT_THAT(stop_text([&] { spline.dbs2vl(1, kNan); }),
                StartsWith("subroutine dbs2vl:\niy with yknot(iy) <= y < yknot(iy+1) required.\n"));
    EXPECT_THAT(stop_text([&] { spline.dbs2dr(1, 0, 1, -1); }),
                StartsWith("subroutine dbs2dr:\niy"));
    // A table that is out of order is reported under the name of the fitting routine, not of an
    // evaluation.
    EXPECT_THAT(stop_text([&] {
                    dbs2in(xs, Numbers{0, 2, 1}, data, 2, 2);
                }),
                StartsWith("subroutine db2in:\ni with knot(i) <= x/y < knot(i+1) required.\n"));
    // Too few values in one direction stop the fit, whereas surplus ones are ignored.
    EXPECT_THROW(dbs2in(xs, xs, Field(3, 2), 2, 2), Stop);
    EXPECT_THROW(BSpline2D().dbs2vl(0, 0), Stop);
}

TEST(BSpline3D, ReproducesPolynomialsAndTheirDerivatives) {
    const Numbers xs = uneven(4, 1.0);
    const Numbers ys = uneven(5, 0.0);
    const Numbers zs = uneven(7, 2.0);
    Numbers data;
    // The values are stored with x running fastest and z slowest, the order that dbs3in() expects.
    for (const double z : zs) {
        for (const double y : ys) {
            for (const double x : xs) data.push_back(x * y * y * z * z * z + z);
        }
    }
    // The orders 2, 3 and 4 are the lowest that reproduce x, y² and z³ exactly.
    const BSpline3D spline = dbs3in(xs, ys, zs, data, 2, 3, 4);
    EXPECT_NEAR(spline.dbs3vl(0.7, -0.5, 1.5), 0.7 * 0.25 * 3.375 + 1.5, 1e-13);
    // The derivative of x y² z³ is 2y × 6z = -1 × 9 = -9. The added z drops out.
    EXPECT_NEAR(spline.dbs3dr(1, 1, 2, 0.7, -0.5, 1.5), -9.0, 1e-9);
    EXPECT_THAT(stop_text([&] { spline.dbs3vl(0.7, -0.5, 3.0); }),
                StartsWith("subroutine dbs3vl:\niz with zknot(iz) <= z < zknot(iz+1) required."));
    EXPECT_THROW(BSpline3D().dbs3dr(0, 0, 0, 0.0, 0.0, 0.0), Stop);
}

}  // namespace
}  // namespace nuva::test
