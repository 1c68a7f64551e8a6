/*
 * Checks the values that the boundary conditions put on the ghost points, the grid points just
 * outside the plasma that mirror points within. The tests take a smooth field known everywhere,
 * spoil it at the ghost points, apply a condition repeatedly and measure how far the result is
 * from the known field. Other tests cover unknown types, the limits on steep jumps and which
 * two-fluid fields each type continues.
 */
#include "profiles/one_fluid_conditions.h"
#include "profiles/two_fluid_conditions.h"
#include "support/levels.h"
#include "support/shapes.h"

namespace nuva::test {
namespace {

class Conditions : public Levels {
  public:
    /// The field with nonsense at the points of the ghost table.
    static Field spoilt(const Level& level, Field field) {
        // The field arrives by value, so the caller keeps the exact one for comparison.
        for (const GhostRow& row : level.ghosts) field(row.node) *= 1.5;
        return field;
    }

    /// A mirror cell may hold another ghost point, so the condition settles as a solver repeats it.
    static void settle(const Level& level, Field& psi) {
        // The condition also takes a density; this one is scratch and is thrown away.
        Field rho(level.n(), level.n());
        for (int repeat = 0; repeat < 20; ++repeat) bc_psi_rho0(level, psi, rho);
    }

    static double ghost_error(const Level& level, const Field& field, const Field& exact) {
        double error = 0.0;
        for (const GhostRow& row : level.ghosts) {
            // A ghost point at distance 0 lies on the curve itself and does not enter this
            // measure.
            if (row.ghost_distance == 0.0) continue;
            error = std::max(error, std::abs(field(row.node) - exact(row.node)));
        }
        // Dividing by psic makes the error relative for a flux. Any other field is divided by psic
        // too, which its limit has to allow for.
        return error / level.state.psic;
    }

    /// Smooth fields whose `psi_diff` is that of a rigid rotation, give or take the bowl.
    static Fields two_fluid_fields(Level& level) {
        // This changes the caller's level, so the state that the conditions see afterwards has a
        // big_psic of 1.5 psic.
        level.state.big_psic = 1.5 * level.state.psic;
        Fields f;
        f.psi = bowl(level);
        f.psi_diff = make_field(level.grid, [&](int i, int j) {
            return edge_psi_diff(level.settings, level.boundary, level.grid.point(i, j)) +
                   0.1 * f.psi(i, j);
        });
        // Keeps big_psi = psi + psi_diff at every point, the relation that ties the three fields
        // together.
        f.big_psi = make_field(f.psi, [&](int i, int j) { return f.psi(i, j) + f.psi_diff(i, j); });
        f.n_den = make_field(
            f.psi, [&](int i, int j) { return level.settings.d_tf_edge * (1.0 + f.psi(i, j)); });
        return f;
    }
};

TEST_F(Conditions, MirrorValuesConvergeForEveryShape) {
    for (const int shape : kCurvedShapes) {
        const auto error = [&](int n, FootSearch search) {
            const Keys box{
                {"grid_type", "2"}, {"rcenter", "3"}, {"x_size", "2.4"}, {"z_size", "3.6"}};
            Level level = level_of("static", shape_keys(shape) + box, n);
            // The type and the search are changed after level_of has read the input, so the level
            // has to be set up again by set_size below.
            settings.bc_type = BcType::mirror;  // which the input allows for a few shapes only
            settings.bc_setup_option = search;
            level.set_size(n);
            Field psi = spoilt(level, bowl(level));
            settle(level, psi);
            return ghost_error(level, psi, bowl(level));
        };
        const double coarse = error(33, FootSearch::newton);
        // From 33 to 129 points the step shrinks by 4. First order would cut the error by about 4
        // and second order by 16, so a factor of 6 demands better than first order.
        EXPECT_LT(error(129, FootSearch::newton), coarse / 6.0) << shape;
        // For these shapes the other way of finding the foot on the curve has to reach nearly the
        // same error.
        if (shape >= 8) {
            EXPECT_NEAR(error(33, FootSearch::minimum), coarse, 1e-5) << shape;
        }
    }
}

TEST_F(Conditions, APrescribedFluxIsTakenOnTheCurve) {
    // Varies with the angle, so a value taken at the wrong place on the curve shows up: -0.03 at
    // the bottom, -0.01 at the top.
    const auto wall_flux = [](double theta) { return -0.02 + 0.01 * std::sin(theta); };
    write_table("psioftheta.dat", 0.0, kTwoPi, 80, wall_flux);
    // This box puts four grid points on the ellipse itself.
    const Keys keys{{"tri_type", "0"}, {"b_elps", "1.5"}, {"bc_type", "8"}, {"grid_type", "0"},
                    {"rcenter", "3"},  {"x_size", "4"},   {"z_size", "4"}};
    for (const int n : {33, 129}) {
        const Level level = level_of("static", keys, n);
        Field exact = bowl(level);
        for_each_point(exact, [&](int i, int j) {
            // The bowl vanishes on the curve, so the sum has the prescribed flux there.
            exact(i, j) += wall_flux(level.boundary.angle_of(level.grid.point(i, j)));
        });
        Field psi = spoilt(level, exact);
        settle(level, psi);
        // This is the lowest point of the ellipse: for n = 33 it is (17, 5), at z = -2 + 4 × 4/32
        // = -1.5. ghost_error skips points on the curve, so it is checked by itself.
        EXPECT_NEAR(psi(n / 2 + 1, 1 + (n - 1) / 8), -0.03, 1e-6) << "on the curve";
        if (n < 65) {
            // The top of the box, well away from the curve, but at the same angle as the top of
            // the ellipse.
            EXPECT_NEAR(psi(n / 2 + 1, n), -0.01, 1e-6) << "the coarse form sets every point";
        } else {
            EXPECT_LT(ghost_error(level, psi, exact), 3e-3);
        }
    }
}

TEST_F(Conditions, UnknownTypesAreReportedAndChangeNothing) {
    Level level = level_of("two_fluid", {{"bc_type", "2"}}, 17);
    Fields fields = two_fluid_fields(level);
    // A corner lies outside the plasma, where a condition that did act could write.
    const double corner = fields.psi(1, 1);
    bc_psi_rho0(level, fields.psi, fields.n_den);
    bc_tf_0(level, fields, Unknowns::all);
    EXPECT_EQ(fields.psi(1, 1), corner);
    EXPECT_EQ(out.str(),
              "unknown option for bc_type:\nbc_type =      2\n"
              "unknown option for bc_type:\nbc_type =      2\n");

    // Runs with the unknown type still set. It gives the outside point (9, 1) its value and leaves
    // the centre (9, 9) positive.
    bc_psi_rho1_bis(level, 1.0, fields.psi);
    EXPECT_EQ(fields.psi(9, 1), -0.1);
    EXPECT_GT(fields.psi(9, 9), 0.0);
}

TEST_F(Conditions, TwoFluidTypesContinueTheirFields) {
    const struct {
        int bc_type;
        bool continues_big_psi;
        bool continues_n_den;
    } cases[] = {{23, true, true},   {24, true, true},   {34, false, true}, {44, false, true},
                 {54, false, false}, {64, false, false}, {103, true, true}, {114, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bc_type);
        Level level =
            level_of("two_fluid", {{"bc_type", to_text(c.bc_type)}, {"omega_0", "1e5"}}, 129);
        const Fields exact = two_fluid_fields(level);
        // psi_diff starts out exact, while the other three start out wrong at the ghost points.
        Fields f{spoilt(level, exact.psi),    {}, {}, spoilt(level, exact.n_den), exact.psi_diff,
                 spoilt(level, exact.big_psi)};
        for (int repeat = 0; repeat < 20; ++repeat) bc_tf_0(level, f, Unknowns::all);

        EXPECT_LT(ghost_error(level, f.psi, exact.psi), 5e-3);
        if (c.continues_big_psi) {
            EXPECT_LT(ghost_error(level, f.big_psi, exact.big_psi), 5e-3);
        } else {
            // These types fix psi_diff at its edge value instead, without the share of the bowl.
            // Types 44 and 64 also set big_psi equal to it, while 34 and 54 must not.
            const Node node = level.ghosts.front().node;
            EXPECT_DOUBLE_EQ(f.psi_diff(node),
                             edge_psi_diff(settings, level.boundary, level.grid.point(node)));
            EXPECT_EQ(f.big_psi(node) == f.psi_diff(node), c.bc_type == 44 || c.bc_type == 64);
        }
        // Checked in both directions: types 54 and 64 must fail to continue the density. The limit
        // carries d_tf_edge because the density is d_tf_edge (1 + psi), so its error is that of
        // psi times d_tf_edge.
        EXPECT_EQ(ghost_error(level, f.n_den, exact.n_den) < 5e-3 * settings.d_tf_edge,
                  c.continues_n_den);
    }
}

TEST_F(Conditions, TwoFluidJumpsAreLimitedExceptInTheUnlimitedVariant) {
    Level level = level_of("two_fluid", {{"bc_type", "3"}}, 129);
    Fields steep = two_fluid_fields(level);
    // A flat field this far from its edge value forces a large jump across the curve.
    steep.psi = Field(129, 129, 5.0 * level.state.psic);
    steep.n_den = Field(129, 129, 100.0 * settings.d_tf_edge);
    // With equal distances on both sides of the curve, the expected values need no interpolation
    // weights. Such a row must exist, as the iterator is dereferenced unchecked.
    const GhostRow& row = *std::ranges::find_if(level.ghosts, [](const GhostRow& r) {
        return r.kind == GhostRow::Kind::direct && r.ghost_distance == r.mirror_distance;
    });

    // A copy, since the unlimited variant below has to start from the same steep fields.
    Fields limited = steep;
    bc_tf_3(level, limited, Unknowns::all);
    EXPECT_EQ(limited.psi(row.node), 0.0);
    EXPECT_DOUBLE_EQ(limited.n_den(row.node), 0.01 * settings.d_tf_edge);

    bc_tf_13(level, steep, Unknowns::all);
    // Mirroring 5 psic about a flux of zero goes far below -psic, which the limited form above
    // stops at 0.
    EXPECT_LT(steep.psi(row.node), -level.state.psic);
    EXPECT_NEAR(steep.n_den(row.node) / settings.d_tf_edge, 100.0, 1e-9);
}

}  // namespace
}  // namespace nuva::test
