/*
 * Checks how boundary curves are built from formulas, tables and lists of points, and how the foot
 * search and the moving interface use them. Tests write input files in a sandbox, build a Boundary
 * from them and compare its radii with a known curve, or match the text with which an unusable
 * shape stops. The fixture keeps the settings of the last boundary, which a test needs again to
 * build the grid that goes with it.
 */
#include "geometry/boundary_foot.h"
#include "geometry/interface.h"
#include "geometry/set_grid.h"
#include "geometry/shapes.h"
#include "support/sandbox.h"
#include "support/shapes.h"

namespace nuva::test {
namespace {

class Shapes : public Sandbox {
  public:
    // Replaces the fixture's settings on each call, so the settings match the latest boundary and
    // not an earlier one.
    Boundary boundary_of(const Keys& keys) {
        prepare("static", keys);
        settings = read_settings(console);
        return set_triangularity(settings);
    }

    /// A D shape with a sharp corner at the bottom, like that of a diverted plasma.
    static Boundary diverted() {
        std::vector<double> r_b;
        std::vector<double> z_b;
        // Both ends of the loop give the corner (1.7, -1.1), and t = π gives the top (1.7, 1.0).
        // Half of t stays within 0 to π, which keeps the argument of the square root from going
        // negative.
        for (int k = 0; k <= 80; ++k) {
            const double t = kTwoPi * k / 80;
            r_b.push_back(1.7 + 0.6 * std::sin(t) * std::sqrt(std::sin(0.5 * t)));
            z_b.push_back(-1.1 + 2.1 * std::sin(0.5 * t));
        }
        return plasma_shape_conversion("g", 1.7, r_b, z_b);
    }

    Settings settings;
};

TEST_F(Shapes, TablesAndSeriesGiveTheCurveAtAnyAngle) {
    for (const int shape : {4, 5, 6, 8, 13}) {
        const Boundary boundary = boundary_of(shape_keys(shape));
        // The angles pass -2π on one side and 4π on the other, so an angle must be brought back by
        // more than one turn in either direction.
        for (double theta = -7.0; theta < 14.0; theta += 0.37) {
            EXPECT_NEAR(boundary.outer_radius_theta(theta).r, egg(theta), 1e-5) << shape;
            // Shape 13 has two curves: the outer one is the egg and the inner one lies at 0.7 of
            // it. For the other shapes both calls must give the same curve.
            EXPECT_NEAR(boundary.radius_theta(theta).r, egg(theta) * (shape == 13 ? 0.7 : 1.0),
                        1e-3);
        }
    }
}

TEST_F(Shapes, BuiltInShapesHaveTheirKnownRadii) {
    // Shapes 2 and 3 are listed at an angle and at its negative, because they are not symmetric
    // about the midplane: shape 2 has 1.279 at the top and 1.256 at the bottom.
    const struct {
        int shape;
        double theta;
        double r;
    } cases[] = {
        {0, 0.5 * kPi, 1.5},
        {1, 0.5 * kPi, 1.05},
        {2, 0.5 * kPi, 1.2793072187711596},
        {2, -0.5 * kPi, 1.256090462506582},
        {3, 0.25 * kPi, 0.6871985201122721},
        {3, -0.25 * kPi, 0.6578754013917081},
        {18, kTwoPi, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(boundary_of(shape_keys(c.shape)).radius_theta(c.theta).r, c.r, 1e-12)
            << c.shape;
    }
    EXPECT_NEAR(get_minor_radius(boundary_of({{"a_elps", "0.8"}})), 0.8, 1e-9);
}

TEST_F(Shapes, ATableWithARoundedTurnStillAnswersEveryAngle) {
    // The last row, 6.2831, falls just short of 2π = 6.28319. Adding a turn to -1e-17 rounds to
    // exactly 2π, so the angle lands beyond the table instead of at its start.
    write_table("roftheta.dat", 0.0, 6.2831, 50, egg);
    EXPECT_NEAR(boundary_of({{"tri_type", "8"}}).radius_theta(-1e-17).r, egg(0.0), 1e-5);
}

TEST_F(Shapes, UnusableShapesSayWhatToChange) {
    // The cases share these two files. Half a turn is refused for tri_type 8. Two lines of
    // coefficients are one too few for n_tri 2 but enough for n_tri 1, which gets as far as a
    // negative radius.
    write_table("roftheta.dat", 0.0, kPi, 50, egg);
    write_text("r_fourier.dat", "0.1 0.1\n0.5 0.5\n");
    const std::pair<Keys, const char*> cases[] = {
        {{{"tri_type", "9"}}, "tri_type 9 has no boundary curve"},
        {{{"tri_type", "8"}}, "roftheta.dat: the angles run from"},
        {{{"tri_type", "1"}, {"n_tri", "2"}}, "needs 3 lines"},
        {{{"tri_type", "1"}, {"n_tri", "1"}}, "the boundary has the radius -"},
        {{{"delta_up", "3.0"}}, "delta_up"},
        {{{"rmajor", "0.9"}}, "raise rmajor"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(stop_text([&] { boundary_of(c.first); }), HasSubstr(c.second));
    }
}

TEST_F(Shapes, TheInterfaceMustLieBetweenTheCentreAndTheWall) {
    // The wall is the egg; the interface has a row at every eighteenth of a turn.
    const std::pair<double (*)(double), const char*> cases[] = {
        {[](double) { return 0.0; }, "r2.dat: the interface has the radius 0.0 at the angle 0.0"},
        {[](double theta) { return std::abs(theta - kPi) < 0.1 ? 0.0 : 0.5; },
         "r2.dat: the interface has the radius 0.0 at the angle 3.14"},
        {[](double theta) { return 1.1 * egg(theta); }, "must lie inside the wall of r1.dat"},
    };
    for (const auto& [interface, advice] : cases) {
        const Keys keys = shape_keys(13);
        // Written after shape_keys and before boundary_of, so that the interface of this case is
        // the one read. The rows are 2π/18 = 0.349 apart, so the second case, zero within 0.1 of
        // π, has just one bad row, the one at 3.14.
        write_table("r2.dat", 0.0, kTwoPi, 19, interface);
        EXPECT_THAT(stop_text([&] { boundary_of(keys); }), HasSubstr(advice)) << advice;
    }
}

TEST_F(Shapes, PointsInAnyOrderBecomeAClosedCurve) {
    // Four points of the unit circle about (2, 0), out of order. The point (3, 0) comes twice and
    // once more with a height of -1e-15, whose angle is just below zero or just below a full turn.
    // Such repeats must not spoil the fit.
    const std::vector<double> r_b{3.0, 2.0, 1.0, 3.0, 2.0, 3.0};
    const std::vector<double> z_b{0.0, -1.0, 0.0, 0.0, 1.0, -1e-15};
    const Boundary circle = plasma_shape_conversion("g", 2.0, r_b, z_b);
    for (double theta = 0.0; theta < 7.0; theta += 0.5) {
        EXPECT_NEAR(circle.radius_theta(theta).r, 1.0, 1e-12);
    }
}

TEST_F(Shapes, AFileBoundaryThatIsNoCurveByAngleSaysHow) {
    // Goes around once without repeating the first point. The shift r0 is separate from the rmajor
    // of a case, so a curve can be placed away from the centre its angles are taken about.
    const auto around = [](double r0, int count, auto radius_and_height) {
        std::pair<std::vector<double>, std::vector<double>> points;
        for (int k = 0; k < count; ++k) {
            const auto [x, z] = radius_and_height(kTwoPi * k / count, k);
            points.first.push_back(r0 + x);
            points.second.push_back(z);
        }
        return points;
    };
    const auto circle = [](double t, int) { return std::pair{std::cos(t), std::sin(t)}; };
    // Dimpled on the outboard side, so that rays from R = 3 cross it three times.
    const auto kidney = [](double t, int) {
        return std::pair{0.8 * std::cos(t) - 0.6 * std::cos(2.0 * t), 1.2 * std::sin(t)};
    };
    // Every ray crosses it once, but a deep notch beside a spike makes the fit overshoot.
    const auto notch = [](double t, int k) {
        const double r = k == 20 ? 0.02 : (k == 21 ? 3.0 : 1.0);
        return std::pair{r * std::cos(t), r * std::sin(t)};
    };
    // The first circle spans R = 3.5 to 5.5 and so misses R = 3. In the kidney, k = 10 gives x =
    // 0.8 cos 36° - 0.6 cos 72° = 0.4618, which is point 11 counted from one. The last circle
    // surrounds its centre but reaches R = 0.5 - 1 = -0.5.
    const struct {
        double rmajor;
        std::pair<std::vector<double>, std::vector<double>> points;
        const char* message;
    } cases[] = {
        {3.0, around(4.5, 40, circle),
         "eqdsk_file \"g\": its boundary does not surround (rcentr, 0)"},
        {3.0, around(3.0, 100, kidney), "turns back at its point 11, (R, z) = (3.4618"},
        {3.0, around(3.0, 40, notch), "the curve through its boundary points has the radius -"},
        {0.5, around(0.5, 40, circle), "the curve through its boundary points reaches R = -"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(stop_text([&] {
                        plasma_shape_conversion("g", c.rmajor, c.points.first, c.points.second);
                    }),
                    HasSubstr(c.message));
    }
}

TEST_F(Shapes, TheJacobianOfTheFootEquationsIsTheirDerivative) {
    for (const int shape : {0, 8}) {
        const Boundary boundary = boundary_of(shape_keys(shape));
        const FootEquations equations{boundary, {3.8, 0.9}};
        const Vector2 x{3.6, 0.7};
        for (std::size_t variable = 0; variable < 2; ++variable) {
            // Central differences: both points are 1e-6 away from x in one variable, hence the
            // divisor 2e-6. The first index of fdjac is the equation, the second the variable.
            Vector2 above = x;
            Vector2 below = x;
            above[variable] += 1e-6;
            below[variable] -= 1e-6;
            for (std::size_t row = 0; row < 2; ++row) {
                EXPECT_NEAR(equations.fdjac(x)[row][variable],
                            (equations.funcv(above)[row] - equations.funcv(below)[row]) / 2e-6,
                            1e-7);
            }
        }
        // For shape 0 eq_bound must agree with funcv to the last bit; for the tabulated shape it
        // must have no value.
        EXPECT_EQ(equations.eq_bound(x),
                  shape == 0 ? std::optional(equations.funcv(x)) : std::nullopt);
    }
}

TEST_F(Shapes, TheFootIsCloseBesideACorner) {
    const Boundary boundary = diverted();
    for (const FootSearch search : {FootSearch::newton, FootSearch::minimum}) {
        // The points cover a small box around the corner at (1.7, -1.1), both inside and outside
        // the curve.
        for (double x = 1.62; x < 1.78; x += 0.013) {
            for (double z = -1.13; z < -1.0; z += 0.011) {
                const FootEquations equations{boundary, {x, z}};
                double nearest = 1.0;
                // Finds the nearest distance by brute force. Seen from (1.7, 0) the corner lies at
                // 3π/2 = 4.712, so this range of angles covers it and the curve on both sides.
                for (double theta = 4.4; theta < 5.0; theta += 2e-4) {
                    nearest = std::min(nearest, equations.dist_fun(theta));
                }
                const Point foot = find_foot(boundary, {x, z}, 1.2 * nearest, search, console);
                EXPECT_LE(distance(foot, {x, z}), 1.2 * nearest);
                // Being close is not enough: the foot must also lie on the curve itself.
                EXPECT_NEAR(distance(foot, {1.7, 0.0}), boundary.radius_1_3(foot).r, 1e-8);
            }
        }
    }
}

TEST_F(Shapes, TheInterfaceMovesToItsContourFromEitherSide) {
    // The interface starts at 0.7 of the wall, so a contour at 0.5 draws it inwards and one at 0.9
    // outwards.
    for (const double contour : {0.5, 0.9}) {
        Boundary boundary = boundary_of(
            shape_keys(13) +
            Keys{{"grid_type", "0"}, {"rcenter", "3"}, {"x_size", "2.4"}, {"z_size", "2.4"}});
        Grid grid = set_grid(settings, boundary, 33, console);
        // Falls from 1 at the centre to 0 on the wall, so the contour psi_e = 1 - contour² is the
        // wall's curve scaled by contour: 0.75 for 0.5 and 0.19 for 0.9.
        const Field psi = make_field(grid, [&](int i, int j) {
            const RadialPosition position = boundary.radius(grid, i, j);
            return 1.0 - position.offset_squared() / square(position.r);
        });
        RunState state{.psic = 1.0, .psi_e = 1.0 - square(contour)};

        // Works on copies, so that this first call leaves the boundary and state of the later
        // steps untouched.
        RunState restarted = state;
        Boundary moved = boundary;
        update_interface(psi, 17, moved, grid, restarted, console);
        EXPECT_DOUBLE_EQ(restarted.psi_e, state.psi_e) << "no coarse level has set the fraction";

        update_interface(psi, 65, boundary, grid, state, console);
        EXPECT_EQ(state.inorm, 0.0) << "a coarse level only relaxes the fraction";
        update_interface(psi, 33, boundary, grid, state, console);
        // The first move takes 5 percent of the way from 0.7 to the contour, which is 0.2 for both
        // contours, and inorm is that step relative to the radius 0.7: about 0.0143.
        EXPECT_NEAR(state.inorm, 0.05 * 0.2 / 0.7, 1e-4);

        // If each move closes 5 percent of the remaining gap, 0.95 to the power 121 leaves 0.002
        // of it, or 4e-4 of the wall radius, within the 1e-3 allowed below.
        for (int move = 0; move < 120; ++move)
            update_interface(psi, 33, boundary, grid, state, console);
        EXPECT_NEAR(boundary.radius_theta(1.0).r, contour * egg(1.0), 1e-3);
        EXPECT_NEAR(state.fraction, state.psi_e, 1e-12);
        for_each_point(grid, [&](int i, int j) {
            // The interface is not exactly on the contour after a finite number of moves, so
            // points next to it may be classed either way.
            if (std::abs(psi(i, j) - state.psi_e) < 0.01) return;
            EXPECT_EQ(grid.sort_grid(i, j) == PointClass::core, psi(i, j) > state.psi_e);
        });
    }
}

}  // namespace
}  // namespace nuva::test
