/*
 * Checks grid spacing, the classing of points against the boundary, and the interpolation and
 * difference formulas that run on the grids. A test asks for a grid by type and size, samples a
 * function with known derivatives on it and compares the result with the exact value. Unusable
 * grids are checked by the advice in their stop text. Indices count from one, so a grid of n
 * points has its middle at (n + 1)/2.
 */
#include "geometry/delta_star.h"
#include "geometry/local_cubic.h"
#include "geometry/prolongation.h"
#include "geometry/set_grid.h"
#include "geometry/shapes.h"
#include "geometry/stencil.h"
#include "support/sandbox.h"
#include "support/shapes.h"

namespace nuva::test {
namespace {

class Grids : public Sandbox {
  public:
    /// A box from R = 0.5 to 4.5, wide enough for the geometric spacing. Spacing tables that the
    /// test has written are kept.
    Grid grid_of(int grid_type, int n, const Keys& keys = {}) {
        if (!std::filesystem::exists("input_xgrid.dat")) write_spacing_tables();
        // The caller's keys come after these defaults and must prevail over them, as in the tests
        // that move rcenter.
        prepare("static", Keys{{"grid_type", to_text(grid_type)},
                               {"rcenter", "2.5"},
                               {"x_size", "4"},
                               {"z_size", "4"}} +
                              keys);
        const Settings settings = read_settings(console);
        const Boundary boundary = set_triangularity(settings);
        // pack_grid needs the finished boundary, because negative grid types fit the box to the
        // curve. The grid must be built from the settings it returns, not from those read.
        return set_grid(pack_grid(settings, boundary), boundary, n, console);
    }

    template <class Function>
    static Field sampled(const Grid& grid, Function f) {
        return make_field(grid, [&](int i, int j) { return f(grid.x_coord(i), grid.z_coord(j)); });
    }
};

TEST_F(Grids, EveryShapeOnEveryGridEnclosesTheAreaOfItsCurve) {
    for (const int shape : kCurvedShapes) {
        const Keys keys = shape_keys(shape);
        for (const int grid_type : {0, 1, 2, 3, -10, -12, -13}) {
            if (shape == 13 && grid_type < 0) continue;  // the box is fitted to the inner curve
            const Grid grid = grid_of(grid_type, 129, keys);
            double area = 0.0;
            for_each_point(grid, [&](int i, int j) {
                // Band points count in full. Cells cut by the curve thus add errors of both signs
                // at the edge, which is why the area is compared to 2 percent.
                if (grid.sort_grid(i, j) != PointClass::outside)
                    area += grid.dx_a(i) * grid.dz_a(j);
            });
            const Boundary boundary = set_triangularity(read_settings(console));
            double exact = 0.0;
            for (int k = 0; k < 500; ++k) {
                // A sector has the area r² dθ/2, and with dθ = 2π/500 that is r² π/500. A unit
                // circle would add up to π.
                exact += square(boundary.outer_radius_theta(kTwoPi * k / 500).r) * kPi / 500;
            }
            EXPECT_NEAR(area / exact, 1.0, 0.02) << "shape " << shape << ", grid " << grid_type;
        }
    }
}

TEST_F(Grids, StretchedGridsDivideTheBoxWhereTheyShould) {
    // The middle column of grid_type 1 lies at (x_size + rmajor)/4 = (4 + 3)/4 = 1.75, not at the
    // middle of the box, 2.5.
    EXPECT_NEAR(grid_of(1, 65).x_coord(33), (4.0 + 3.0) / 4.0, 1e-12);
    const Grid half = grid_of(2, 65);
    // The middle column of grid_type 2 lies at 0.4 of the width, R = 2.1, and from there outwards
    // the cells are equal.
    EXPECT_NEAR(half.x_coord(33), 0.5 + 0.4 * 4.0, 1e-12);
    EXPECT_EQ(half.dx_a(32), half.dx_a(64));
    // The fitted box reaches 1.0473 to either side of R = 3, so it starts at 1.9527. The same box
    // gives (2.0946 + 3)/4 = 1.2737 for grid_type -11, left of the box, which is the complaint
    // expected in the next test.
    EXPECT_NEAR(grid_of(-10, 17).dx * 16, 2.0 * 1.0473, 1e-9);

    // Three cells that double add up to seven times the first.
    const Stretching doubling{.n_temp = 3, .g_ratio = 7.0};
    // The widths 1 + g + g² equal 7 at g = 2, so the ratio 2 is a root, and the slope there is 1 +
    // 2g = 5.
    EXPECT_EQ(doubling.grid_delta_2(2.0).value, 0.0);
    EXPECT_EQ(doubling.grid_delta_2(2.0).slope, 5.0);
}

TEST_F(Grids, UnusableGridsSayWhatToChange) {
    // The half-geometric spacing has a root for every odd size from 7 on, and for no other.
    EXPECT_EQ(grid_of(2, 7).nx(), 7);
    // One size is odd but too small, the other large enough but even.
    for (const int n : {5, 64}) {
        const std::string text = stop_text([&] { grid_of(2, n); });
        EXPECT_THAT(text, HasSubstr("problem in set_grid:")) << n;
        EXPECT_THAT(text, HasSubstr("grid_type 2 needs odd grid sizes of 7 or more")) << n;
    }
    // A box that the run fits to the boundary is not moved by x_size and rcenter.
    EXPECT_THAT(
        stop_text([&] { grid_of(-11, 65); }),
        AllOf(HasSubstr("grid_type -11 fits the box to the boundary, from R = 1.952"),
              HasSubstr("here 1.273"), HasSubstr("choose grid_type 1 and a box of your own")));
    // The box runs from R = 2 to 4, while (2 + 3)/4 = 1.25 lies to the left of it.
    EXPECT_THAT(stop_text([&] {
                    grid_of(1, 65, {{"rcenter", "3"}, {"x_size", "2"}});
                }),
                HasSubstr("grid_type 1 needs R = (x_size + rmajor)/4 to lie in the inner half"));
    EXPECT_THAT(stop_text([&] { grid_of(3, 21); }), HasSubstr("need a line 21"));
    // Negative types encode the spacing as -10 minus its number, so -14 asks for spacing 4, which
    // is refused.
    EXPECT_THAT(stop_text([&] { grid_of(-14, 17); }),
                HasSubstr("error in grid_type: grid_type= 4"));
    // This box runs from R = 7 to 11 and misses the plasma around R = 3 altogether.
    EXPECT_THAT(stop_text([&] { grid_of(0, 17, {{"rcenter", "9"}}); }), HasSubstr("no point of"));
}

TEST_F(Grids, ASpacingTableWidthBelowTheRoundingOfItsCoordinateNamesItsFile) {
    // Width 4 of 1e-17 leaves the columns 4 and 5 at one R; width 5 makes up for it.
    std::string even = "17\n";
    std::string squeezed = "17\n";
    // Widths are fractions of the box. Column 4 follows three of them: 0.5 + 4 · 0.1875 = 1.25,
    // the R in the message, and row 4 lies at -2 + 0.75 = -1.25. Both tables still add up to 1, so
    // nothing but the narrow width is at fault.
    for (int k = 1; k <= 16; ++k) {
        even += "0.0625\n";
        squeezed += k == 4 ? "1e-17\n" : k == 5 ? "0.125\n" : "0.0625\n";
    }
    const std::pair<const char*, const char*> cases[] = {
        {"input_xgrid.dat",
         "input_xgrid.dat: width 4 of grid size 17 is too small to part the columns 4 and 5, "
         "which both lie at R = 1.25: widen it"},
        {"input_zgrid.dat",
         "input_zgrid.dat: width 4 of grid size 17 is too small to part the rows 4 and 5, which "
         "both lie at z = -1.25: widen it"}};
    for (const auto& [file, fault] : cases) {
        // Both tables are reset before one is squeezed, or the fault of the first case would still
        // be there in the second. grid_of keeps them because input_xgrid.dat exists.
        write_text("input_xgrid.dat", even);
        write_text("input_zgrid.dat", even);
        write_text(file, squeezed);
        EXPECT_EQ(stop_text([&] { grid_of(3, 17); }), fault);
    }
}

TEST_F(Grids, ARectangleLiesAboutTheCentreOfTheBoxAndItsEdgeIsBand) {
    // The points are 0.25 apart with the centre at (9, 9). Column 13 is 1.0 away, on the edge, and
    // row 11 is 0.5 away, on the edge as well. Row 12 is therefore outside, and (9, 10) is inside
    // but has a band point next to it.
    const Grid grid = grid_of(0, 17, {{"tri_type", "-1"}, {"b_elps", "0.5"}});
    EXPECT_EQ(grid.sort_grid(12, 10), PointClass::inside);
    EXPECT_EQ(grid.sort_grid(13, 9), PointClass::band);
    EXPECT_EQ(grid.sort_grid(9, 12), PointClass::outside);
    EXPECT_EQ(check_position(grid, {9, 12}), Position::elsewhere) << "a band point is no neighbour";
    EXPECT_TRUE(check_point1(grid, {9, 9}));
    EXPECT_FALSE(check_points(grid, {9, 10}));
}

TEST_F(Grids, ProlongationKeepsALinearFieldAndDerivativesAQuadraticOne) {
    const Grid fine = grid_of(3, 33);
    const Field plane = sampled(fine, [](double x, double z) { return 1.0 + 2.0 * x - 3.0 * z; });
    // Takes every second point: coarse index i is fine index 2i - 1, so 1 stays 1 and 17 becomes
    // 33. Prolongation accepts no other size, hence the failure for 34 below.
    const Field coarse =
        make_field(Field(17, 17), [&](int i, int j) { return plane(2 * i - 1, 2 * j - 1); });
    const Field prolonged = interp_nonuni(coarse, fine);
    for_each_point(fine, [&](int i, int j) { ASSERT_NEAR(prolonged(i, j), plane(i, j), 1e-13); });
    EXPECT_DOUBLE_EQ(interp(coarse, 33)(2, 1), 0.5 * (coarse(1, 1) + coarse(2, 1)));
    EXPECT_THAT(stop_text([&] { interp(coarse, 34); }), HasSubstr("Array Dimensions Incorrect"));

    const Field bowl = sampled(fine, [](double x, double z) { return x * x - 2.0 * z * z; });
    EXPECT_NEAR(psi_derivative(fine, 5, 9, bowl).dpsidx, 2.0 * fine.x_coord(5), 1e-12);
    EXPECT_NEAR(psi_derivative(fine, 5, 9, bowl).dpsidz, -4.0 * fine.z_coord(9), 1e-12);
    // A corner, where both differences are one-sided. The gradient (2, -3) squared is 4 + 9 = 13.
    EXPECT_NEAR(psi_derivative(fine, 1, 33, plane).squared(), 13.0, 1e-11);
    // ψ = R² is a uniform vertical field, also in the one-sided difference at the edge.
    const Field vertical = sampled(fine, [](double x, double) { return x * x; });
    for (const int i : {1, 7, 33}) {
        // The gradient 2R over R is 2, and the last argument, 4, divides it to 0.5 at every
        // column.
        EXPECT_NEAR(bpol(fine, i, 9, cross_at(vertical, i, 9), 4.0), 0.5, 1e-12);
    }
}

TEST_F(Grids, TheLocalCubicIsExactForCubicsAndBlindToAKinkTwoCellsAway) {
    const Grid grid = grid_of(3, 17);
    // No power of R or z is above the third, though the products reach a higher total degree.
    // Interpolation that is cubic in each direction must therefore reproduce it.
    const auto cubic = [](double x, double z) {
        return 1.0 + x - 2.0 * z * z * z + 0.5 * x * x * x * z * z - x * x * z;
    };
    const int kink = 9;
    const double x_kink = grid.x_coord(kink);
    const auto kinked = [&](double x, double z) { return cubic(x, z) + std::max(0.0, x - x_kink); };
    const LocalCubic smooth(grid, sampled(grid, cubic));
    const Field kinked_field = sampled(grid, kinked);
    const LocalCubic with_kink(grid, kinked_field);

    EXPECT_EQ(with_kink(grid.point(4, 7)), kinked_field(4, 7));
    const Point low = grid.lower_left();
    const Point high = grid.upper_right();
    for (double u = 0.0; u <= 1.0; u += 0.0137) {
        for (double v = 0.0; v <= 1.0; v += 0.0419) {
            const Point p{std::lerp(low.x, high.x, u), std::lerp(low.z, high.z, v)};
            ASSERT_NEAR(smooth(p), cubic(p.x, p.z), 1e-11) << u << " " << v;
            // Columns kink - 1 to kink + 1 reach the kinked column.
            if (p.x < grid.x_coord(kink - 2) || p.x > grid.x_coord(kink + 2)) {
                ASSERT_NEAR(with_kink(p), kinked(p.x, p.z), 1e-11) << u << " " << v;
            }
        }
    }
    // A point outside the box takes the value at the nearest corner instead of being extrapolated.
    EXPECT_NEAR(smooth({high.x + 1.0, low.z - 1.0}), cubic(high.x, low.z), 1e-11);
}

TEST_F(Grids, TheOperatorIsOfSecondOrderOnEveryGrid) {
    // With ψ = R⁴ + z³ and w = 1 + z: L[w] ψ = 8 (1 + z) + (6z + 9z²)/R².
    const auto error = [&](int grid_type, int n) {
        const Grid grid = grid_of(grid_type, n);
        const Field psi = sampled(grid, [](double x, double z) { return square(x * x) + cube(z); });
        const Field w = sampled(grid, [](double, double z) { return 1.0 + z; });
        // Picks the point a quarter of the way along the indices, 17 of 65 and 33 of 129, so that
        // both errors are taken at matching places.
        const int k = (n - 1) / 4 + 1;
        const auto [x, z] = grid.point(k, k);
        return std::abs(
            DeltaStar(grid, k, k).apply(cross_at(psi, k, k), face_means(cross_at(w, k, k))) -
            8.0 * (1.0 + z) - (6.0 * z + 9.0 * z * z) / (x * x));
    };
    for (const int grid_type : {0, 1, 2, 3}) {
        // Halving the spacing divides a second-order error by 2² = 4.
        EXPECT_NEAR(error(grid_type, 65) / error(grid_type, 129), 4.0, 0.3) << grid_type;
    }
}

}  // namespace
}  // namespace nuva::test
