/*
 * Tests the files that hold whole fields: plots for reading, restart data for a later run, grid
 * and boundary geometry, and samples of the Bernoulli function. Most tests take a level with its
 * grid and state from the fixture, write into the sandbox and read the files back. Plots are
 * rounded to single precision and may be masked outside the plasma, whereas restart files must
 * return the same bits. Those go through a FileReplacement, and the tests read them after its
 * commit.
 */
#include <limits>

#include "output/bernoulli_tables.h"
#include "output/field_plot.h"
#include "output/geometry_files.h"
#include "output/restart_files.h"
#include "support/levels.h"

namespace nuva::test {
namespace {

using ::testing::AllOf;
using FieldFiles = Levels;
using namespace std::string_literals;

/// Nine points, of which only the middle one is inside.
const Keys kTiny{{"grid_type", "0"}, {"rcenter", "3"}, {"x_size", "4"}, {"z_size", "4"}};

TEST_F(FieldFiles, APlotAndItsCutHaveTheirExactLayout) {
    // The grid has x = 1, 3, 5 and z = -2, 0, 2.
    const Level level = level_of("static", kTiny, 3);
    const Field field = make_field(level.grid, [](int i, int j) { return 0.1 * (i - j); });
    // The last argument picks the row of the radial cut. With 1, the point x = 3 shows field(2, 1)
    // = 0.1, not the 0 of the middle row.
    FieldPlotter(settings, level.state, level.grid, field, 1).radial_plot("psi", field);
    EXPECT_THAT(read_file("psi.plt"),
                testing::StartsWith("TITLE=\"solution of GS equation with flow\"\n"
                                    "Variables =\" x \",\"y\", \"var\"\n"
                                    "ZONE I= 3 ,J= 3 ,F=Point\n"
                                    "0.100000E+01   -.200000E+01   0.000000E+00\n"
                                    "0.300000E+01   -.200000E+01   0.100000E+00\n"));
    // The digits after 0.1 come from rounding to single precision, which the six digits of the
    // plot file hide.
    EXPECT_THAT(read_file("psi.txt"),
                HasSubstr("\n0.30000000000000E+01     0.10000000149012E+00\n"));

    radial_plot_2(level.grid, "full", Field(3, 3, 0.5));
    EXPECT_THAT(read_file("full.plt"),
                HasSubstr("   0.30000000000000000E+01      0.00000000000000000E+00      "
                          "0.50000000000000000E+00\n"));
}

TEST_F(FieldFiles, TheNameDecidesWhatIsWrittenAndWhatIsMasked) {
    const Level level = level_of("two_fluid", kTiny + Keys{{"omega_0", "1e8"}}, 3);
    // Each psi is constant over the grid, so its sign alone decides whether the mask takes the
    // middle point as inside.
    const struct {
        const char* name;
        BcType bc_type;
        double psi;
        double inside;
        double outside;
    } cases[] = {
        {"rho", BcType::plain, 1.0, 7.0, 0.0},
        {"rho", BcType::plain, -1.0, 0.0, 0.0},
        {"rho", BcType::flux, -1.0, 7.0, 7.0},
        {"psi_clean", BcType::flux, -1.0, 7.0, 0.0},
        {"psi_chease", BcType::plain, -1.0, 7.0, 0.0},
        {"psi_diff_step", BcType::plain, -1.0, 7.0, 7.0},
        {"big_Psi_extrap", BcType::plain, 1.0, 7.0, 2.08691},
    };
    const auto plot = [&](const char* name, double psi) {
        FieldPlotter(settings, level.state, level.grid, Field(3, 3, psi), 2)
            .radial_plot(name, Field(3, 3, 7.0));
    };
    // This must run while write_all is still off: rho is then not written, although psi was in the
    // test above.
    plot("rho", 1.0);
    EXPECT_FALSE(std::filesystem::exists("rho.plt"));

    settings.write_all = true;
    for (const auto& c : cases) {
        // The plotter is built anew in each call to plot, after the boundary type has been set.
        settings.bc_type = c.bc_type;
        plot(c.name, c.psi);
        const auto rows = numeric_rows(concat(c.name, ".plt"));
        // The first index runs fastest, so row 4 is the middle point (2, 2) and row 0 the corner
        // (1, 1).
        EXPECT_EQ(rows[4][2], c.inside) << c.name;
        EXPECT_EQ(rows[0][2], c.outside) << c.name;
    }
}

TEST_F(FieldFiles, OnlyTheValuesThatAPlotShowsMustFitInSinglePrecision) {
    const Level level = level_of("static", kTiny, 3);
    settings.write_all = true;
    // Beyond single precision in the rows 1 and 3, which lie outside and are shown as 0.
    Field rho = make_field(Field(3, 3), [](int, int j) { return j == 2 ? 7.0 : 1e39; });
    const Field psi(3, 3, 1.0);
    const FieldPlotter plotter(settings, level.state, level.grid, psi, 2);
    // Single precision ends near 3.4e38, so 1e39 would not fit; it passes here because the mask
    // puts 0 in its place before the range is checked.
    plotter.radial_plot("rho", rho);
    EXPECT_EQ(numeric_rows("rho.plt")[0][2], 0.0);
    EXPECT_EQ(numeric_rows("rho.plt")[4][2], 7.0);

    rho(2, 2) = -1e39;
    EXPECT_THAT(stop_text([&] { plotter.radial_plot("rho", rho); }),
                HasSubstr("rho.plt: rho at the point (2, 2) would be -1e+39, beyond the range of "
                          "the single precision"));
    // The radial cut shows every point of its row.
    rho(2, 2) = 7.0;
    rho(3, 2) = std::numeric_limits<double>::infinity();
    // Under the name psi nothing is masked, so the first corner already fails.
    EXPECT_THAT(stop_text([&] { plotter.radial_plot("psi", rho); }),
                HasSubstr("psi.plt: psi at the point (1, 1) would be 1e+39"));
    // The plot masks (3, 2) and is accepted; the refusal comes from the cut through row 2.
    EXPECT_THAT(stop_text([&] { plotter.radial_plot("rho", rho); }),
                HasSubstr("rho.txt: rho at the point (3, 2) would be Infinity"));
}

TEST_F(FieldFiles, RestartFilesComeBackBitForBitAndRefuseDamage) {
    // The values run from 1 to 1 / 9, and most of them have no exact binary form, so a loss of
    // digits on the way would show.
    const Field field = make_field(Field(3, 3), [](int i, int j) { return 1.0 / (i + 3 * j - 3); });
    FileReplacement files;
    write_restart_data(files, field, "psi");
    write_restart_size(files, 3, 3);
    files.commit();

    std::string bytes = read_file("psibin.out");
    // A record is 16 bytes: the length 8 in four bytes, the number, and the length again. The
    // first number is 1.0, low byte first. The suffix s keeps the zero bytes, at which a plain C
    // string would end.
    EXPECT_EQ(bytes.substr(0, 16), "\x08\0\0\0\0\0\0\0\0\0\xF0\x3F\x08\0\0\0"s);
    const Field back = read_restart_data(read_restart_size(), "psi");
    for_each_point(field, [&](int i, int j) { EXPECT_EQ(back(i, j), field(i, j)); });

    // Nine records of 16 bytes make 144, where a 2 x 2 field would have 64.
    EXPECT_THAT(stop_text([] { read_restart_data(2, "psi"); }),
                HasSubstr("psibin.out: its 144 bytes"));
    // Byte 28 starts the closing length of the second record, which belongs to the point (2, 1) as
    // the first index runs fastest.
    bytes[16 + 12] = 9;
    EXPECT_THAT(stop_text([&] { parse_restart_data(bytes, 3, "f"); }),
                HasSubstr("(2, 1) is damaged"));
    for (const char* text : {"", "2", "6.5", "1e30"}) EXPECT_THROW(parse_restart_size(text), Stop);

    Field broken = field;
    // The NaN is refused when the data are written, so this replacement never reaches a commit.
    broken(3, 2) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THAT(stop_text([&] {
                    FileReplacement more;
                    write_restart_data(more, broken, "rho");
                }),
                HasSubstr("rhobin.out: rho at the point (3, 2) would be NaN"));
}

TEST_F(FieldFiles, ARestartSetThatCannotBeReadNamesTheRealFault) {
    const Field field = make_field(Field(3, 3), [](int i, int j) { return 0.5 * i - j; });
    FileReplacement files;
    write_restart_data(files, field, "psi");
    write_restart_size(files, 3, 3);
    files.commit();
    const std::string bytes = read_file("psibin.out");

    std::string pdp_order = bytes;
    // Two 16-bit halves, the high one first: a length of 8 comes out as 0x00080000.
    for (std::size_t k = 0; k < pdp_order.size(); k += 16) {
        // Swapping bytes 0 and 2 is enough, since the other two bytes of the length are zero; the
        // same holds for the closing length at byte 12.
        std::swap(pdp_order[k], pdp_order[k + 2]);
        std::swap(pdp_order[k + 12], pdp_order[k + 14]);
    }
    const std::pair<std::string, const char*> orders[] = {
        {big_endian_records(bytes), "f: is big-endian"},
        {pdp_order, "f: is in a byte order other than little-endian"}};
    for (const auto& order : orders) {
        EXPECT_THAT(stop_text([&] { parse_restart_data(order.first, 3, "f"); }),
                    AllOf(HasSubstr(order.second), HasSubstr("convert it")));
    }

    // A draft of the grid size means that the set may have been replaced in part; a field's
    // draft alone is left from writing, before anything was replaced.
    write_text("rhobin.out.new", "");
    EXPECT_EQ(read_restart_size(), 3);
    write_text("NUVA_n.dat.new", "3\n");
    // The size is read before any field, so this is where a half-replaced set is caught.
    EXPECT_THAT(stop_text([] { read_restart_size(); }),
                AllOf(HasSubstr("NUVA_n.dat.new: left by a run"), HasSubstr("may not match")));

    // Sparse, so it costs nothing; read whole, it would not fit in memory.
    std::filesystem::resize_file("psibin.out", std::uintmax_t{1} << 40);
    // The size is passed as 3 because the draft from above still lies there and read_restart_size
    // would stop on it. The length of the file is checked before its contents are read.
    EXPECT_THAT(stop_text([] { read_restart_data(3, "psi"); }),
                HasSubstr("psibin.out: its 1099511627776 bytes are not the 3 x 3 field"));
}

TEST_F(FieldFiles, GridAndBoundaryFilesHaveTheirLayout) {
    const Level level = level_of("static", kTiny, 65);
    geom(level.grid);
    grid_output(level.grid);
    r_of_theta(level.boundary);
    psi_boundary_plot(level.grid, bowl(level));
    // The four numbers are the left, right, lower and upper edges: 3 - 2, 3 + 2, -2 and 2.
    EXPECT_EQ(read_file("geom.dat"), "1.0\n5.0\n-2.0\n2.0\n");
    EXPECT_THAT(read_file("NUVA_zgrid.dat"),
                testing::StartsWith("  -0.20000000000000000E+01   \n"));
    EXPECT_THAT(read_file("r_of_theta.dat"),
                testing::StartsWith(" 0.000000000000000000    1.0000000000000"));
    EXPECT_EQ(numeric_rows("psi_boundary.txt").size(), 226U);

    const auto r = numeric_rows("r_of_theta.dat");
    // The derivative in row 30 is compared with the central difference of its neighbours in the
    // table of r, so both files must step through the same angles.
    EXPECT_NEAR(numeric_rows("rprim_of_theta.dat")[30][1],
                (r[31][1] - r[29][1]) / (r[31][0] - r[29][0]), 2e-3);
}

TEST_F(FieldFiles, BernoulliTablesSampleTheRange) {
    // B = 3 - 2ρ
    const BernoulliPoint point{.gamma = 2.0,
                               .mu_mag = 1.0,
                               .g_r = 1.0,
                               .g_h = 3.0,
                               .g_d = 1.0,
                               .g_s = 1.0,
                               .gradient = {}};
    // A single sample falls on the lower end of the range, where B = 3 - 2 = 1 and its derivative
    // is -2.
    b_plot(point, {1.0, 2.0}, 1);
    // Three samples include both ends, at 1, 1.5 and 2. The last column is B less the 0.5 passed
    // in, so 1, 0 and -1 become 0.5, -0.5 and -1.5.
    b_plot_gauss(point, 0.5, {1.0, 2.0}, 3);
    EXPECT_EQ(read_file("b_plot.dat") + read_file("db_plot.dat"), "1.0 1.0\n1.0 -2.0\n");
    EXPECT_EQ(read_file("b_plot_gauss.dat"), "1.0 1.0 0.5\n1.5 0.0 -0.5\n2.0 -1.0 -1.5\n");
}

}  // namespace
}  // namespace nuva::test
