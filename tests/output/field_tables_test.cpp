/*
 * Checks the text files and maps made from fields on a small grid against values that can be
 * worked out by hand. The fixture builds a 5 × 5 grid and then marks single points by class, so
 * each test knows which entries should be counted, listed or left at zero. The writers put their
 * files into the sandbox, from where they are read back as text or as rows of numbers; the moment
 * maps are compared in memory.
 */
#include "output/field_tables.h"

#include <cmath>

#include "base/constants.h"
#include "geometry/set_grid.h"
#include "geometry/shapes.h"
#include "support/sandbox.h"

namespace nuva::test {
namespace {

using ::testing::ElementsAre;

/// A 5 × 5 grid of unit cells about R = 4, with three points inside and one in the core.
class FieldTables : public Sandbox {
  public:
    // The settings come first because set_grid reads them; the classes are overwritten afterwards.
    // Point (i, j) lies at R = i + 1 and z = j - 3, so (4, 2) is at R = 5, z = -1.
    FieldTables() {
        settings.rmajor = settings.rcenter = 4.0;
        settings.x_size = settings.z_size = 4.0;
        settings.b_phi_zero = 2.0;
        settings.mu_mag = 0.5;
        grid = set_grid(settings, 5, 5, console);
        grid.sort_grid(2, 3) = grid.sort_grid(4, 2) = grid.sort_grid(4, 4) = PointClass::inside;
        grid.sort_grid(3, 3) = PointClass::core;
        grid.sort_grid(3, 4) = PointClass::band;
    }

    Field uniform(double value) const { return {5, 5, value}; }

    Settings settings;
    Grid grid;
};

TEST_F(FieldTables, ShortOutputSumsTheCurrentAndThePressure) {
    ShortOutput writer;
    // The second number is 8 / b_phi_zero^2 = 8 / 4 = 2, since mu_mag = 0.5 makes the factor 2
    // mu_mag equal to 1.
    writer.short_output(settings, grid, uniform(3.0), uniform(8.0), uniform(0.0));
    EXPECT_EQ(read_file("output.dat"),
              "0.12000000000000E+02\n0.20000000000000E+01\ntotal pressure 152.0\n");

    // A field near the side of the box replaces b_phi_zero from the first call that shows one.
    const auto beta = [&](double on_side, double next_to_side) {
        Field b_phi = uniform(on_side);
        b_phi(3, 2) = next_to_side;
        writer.short_output(settings, grid, uniform(3.0), uniform(8.0), b_phi);
        return numeric_rows("output.dat").at(1).at(0);
    };
    // The writer carries state from call to call, so these three lines must stay in order: the
    // same arguments give 2 here and 8 / 2.02^2 = 1.96 two calls later.
    EXPECT_EQ(beta(0.0, 2.02), 2.0);
    EXPECT_EQ(beta(2.1, 2.1), 2.0);
    EXPECT_NEAR(beta(0.0, 2.02), 8.0 / square(2.02), 1e-13);
}

TEST_F(FieldTables, ListOnlyThePointsInsideColumnByColumn) {
    const Field label = make_field(grid, [](int i, int j) { return i + 0.1 * j; });
    bandpsi(grid, label, uniform(1.0), uniform(-2.0), uniform(2.0));
    // The core point (3, 3) is not listed, and i runs slowest. The components 1, -2 and 2 have the
    // length 3 of the last column.
    EXPECT_THAT(numeric_rows("bofpsi.dat"),
                ElementsAre(ElementsAre(3, 0, 2.3, 3), ElementsAre(5, -1, 4.2, 3),
                            ElementsAre(5, 1, 4.4, 3)));
    EXPECT_THAT(read_file("bofpsi.dat"), HasSubstr("  0.500000000000E+01    -0.100000000000E+01"));

    q_data(grid, label, "q");
    const std::string text = read_file("qonly.dat");
    ASSERT_EQ(split_lines(text).size(), 5U);
    EXPECT_EQ(split_lines(text)[3],
              "    0.00000000       4.19999981       0.00000000       4.40000010       0.00000000");
    EXPECT_THAT(numeric_rows("qonly.dat")[2], ::testing::Each(0.0));

    // Single precision must hold the points that are listed, and only those.
    Field large = uniform(1e39);
    // This leaves (2, 3) as the one inside point at 1e39, above the largest float of about 3.4e38.
    large(4, 2) = 1.0;
    large(4, 4) = 2.0;
    EXPECT_THAT(stop_text([&] { q_data(grid, large, "rho"); }),
                HasSubstr("rhoonly.dat: rho at the point (2, 3) would be 1e+39, beyond the range"));
    large(2, 3) = 3.0;
    q_data(grid, large, "rho");
    EXPECT_THAT(numeric_rows("rhoonly.dat")[1], ElementsAre(0, 0, 3, 0, 0));
}

TEST_F(FieldTables, MapsOfALineCurrentAreItsMoments) {
    std::vector<double> r_b;
    std::vector<double> z_b;
    for (int k = 0; k < 16; ++k) {
        r_b.push_back(4.0 + 1.8 * std::cos(kTwoPi * k / 16));
        z_b.push_back(1.8 * std::sin(kTwoPi * k / 16));
    }
    const Boundary circle = plasma_shape_conversion("g", 4.0, r_b, z_b);

    // Bθ = -7/r
    const auto r2 = [](int i, int j) { return square(i - 3) + square(j - 3); };
    // At the centre (3, 3) this is 0 / 0. That is a core point, and no expectation below reads it.
    const Field br = make_field(grid, [&](int i, int j) { return 7.0 * (j - 3) / r2(i, j); });
    const Field bz = make_field(grid, [&](int i, int j) { return -7.0 * (i - 3) / r2(i, j); });
    const Field first = get_rbtheta(circle, grid, br, bz);
    // r times 7/r is 7 at any distance. The third power leaves 7 r^2, which is 14 at (4, 4), where
    // r^2 = 2.
    EXPECT_NEAR(first(2, 3), 7.0, 1e-12);
    EXPECT_NEAR(first(4, 2), 7.0, 1e-12);
    EXPECT_EQ(first(3, 4), 0.0);
    EXPECT_NEAR(get_r3btheta(circle, grid, br, bz)(4, 4), 14.0, 1e-12);
    EXPECT_THROW(get_rbtheta(Boundary{}, grid, br, bz), Stop);
}

}  // namespace
}  // namespace nuva::test
