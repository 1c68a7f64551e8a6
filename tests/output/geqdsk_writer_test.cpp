/*
 * Writes known equilibria in both layouts and checks the results as exact text, through the reader
 * and through the published form of the format. The fixture supplies round global quantities and a
 * linear q profile, so that the expected numbers can be worked out by hand. Each test changes the
 * settings, if at all, before it builds its equilibrium, then writes and reads back. The summary
 * block is also written alone, to compare every byte.
 */
#include "output/geqdsk_writer.h"

#include "diagnostics/exact_equilibrium.h"
#include "output/geqdsk_reader.h"
#include "output/summary_block.h"
#include "support/published_geqdsk.h"

namespace nuva::test {
namespace {

using ::testing::StartsWith;

class GeqdskWriter : public ExactEquilibrium {
  public:
    // The values are picked for R0 = 3 m, so that dividing by powers of R0 gives short numbers:
    // the area becomes 4.5 / 9 = 0.5, the volume 13.5 / 27 = 0.5.
    GeqdskWriter() {
        global.curr = 1e6;
        global.area = 4.5;
        global.volume = 13.5;
        global.betapol = 0.5;
        global.betator = 0.02;
        global.betastar = 0.03;
        global.inv_aspect_ratio = 0.25;
        global.shape_ellipticity = 1.5;
        global.edge = {2.25, 3.75, -0.75, 1.5};
    }

    // Both files go through one FileReplacement, and the commit must come before a test reads
    // them.
    void write_both(const Equilibrium& eq) {
        FileReplacement final_files;
        eqdskwrite3(eq, q, global, final_files);
        eqdskwrite4(eq, q, global, final_files);
        final_files.commit();
    }

    GlobalQuantities global;
    // Two samples joined by a straight line: q falls from 3 at zero flux, the edge, to 1 at kPsi0,
    // the axis. Five equal steps in flux therefore give 1, 1.5, 2, 2.5 and 3.
    QProfile q{{}, 1.0, 3.0, {std::vector<Sample>{{0.0, 3.0}, {kPsi0, 1.0}}, 2}};
};

TEST_F(GeqdskWriter, TheTwoLayoutsDifferInHeaderAndLimiter) {
    write_both(circles(5, 1.0));
    const std::string title = "   NUVA    00/00/00      #000000,00000ms20050802   3   5   5\n";
    // Width, height, R0 and left side of the box: it spans R from 1.9 to 1.9 + 2.2 = 4.1. The full
    // layout adds the height of the midplane as a fifth value.
    const std::string box = " 2.200000000E+00 2.200000000E+00 3.000000000E+00 1.900000000E+00";
    const std::string zero = " 0.000000000E+00";
    const std::string axis =
        " 3.000000000E+00" + zero + " 5.000000000E-01" + zero + " 2.500000000E+00\n";
    const std::string qpsi =
        " 1.000000000E+00 1.500000000E+00 2.000000000E+00 2.500000000E+00 3.000000000E+00\n";

    const std::string full = read_file("eqdsk_NUVA.out");
    EXPECT_THAT(full,
                StartsWith(title + box + zero + "\n" + axis + " 1.000000000E+06 5.000000000E-01" +
                           zero + " 3.000000000E+00" + zero + "\n"));
    EXPECT_THAT(full, HasSubstr(qpsi + "  200    5\n"));
    // Five limiter points follow the boundary. Their R values are the two sides of the box and the
    // second grid column, 1.9 + 2.2 / 4 = 2.45.
    EXPECT_THAT(full, HasSubstr("\n 1.900000000E+00-1.100000000E+00 2.450000000E+00-1.100000000E+00"
                                " 2.450000000E+00\n 1.100000000E+00 4.100000000E+00 1.100000000E+00"
                                " 4.100000000E+00-1.100000000E+00\n\n    3.00000000E+00 R0 [M]\n"));

    const std::string reduced = read_file("eqdsk_NUVA_for_input.out");
    // The current has the opposite sign here from the full layout and stands alone on its line.
    EXPECT_THAT(reduced,
                StartsWith(title + box + "\n" + axis + "-1.000000000E+06\n" + zero + "\n"));
    EXPECT_THAT(reduced, HasSubstr(qpsi + "  200\n"));
    // Five header lines, four profiles of one line each, 25 fluxes at five a line, q, the count,
    // 200 boundary pairs making 400 / 5 = 80 lines, and 26 for the summary.
    EXPECT_EQ(split_lines(reduced).size(), 5 + 4 + 5 + 1 + 1 + 80 + 26U);
    EXPECT_EQ(parse_geqdsk(reduced, "reduced").rbbbs, parse_geqdsk(full, "full").rbbbs);
}

TEST_F(GeqdskWriter, ProfilesStartExactlyOnTheAxis) {
    // 24 × (0.83/24) exceeds 0.83, and there the pressure law has the slope 0.
    const double psi0 = 0.83;
    // F then runs linearly from 7.5 at the edge to 15 on the axis. Its slope is 7.5 / psi0, so F
    // F' times psi0 is 15 × 7.5 on the axis.
    settings.fcenter = 2.0 * settings.fvacuum;
    write_both(circles(25, 1.0, psi0));
    const PublishedGeqdsk file("eqdsk_NUVA.out");
    // The ratio is 1 for a linear pressure law. It would be 0 if rounding carried the first point
    // past psi0.
    EXPECT_NEAR(file.pprime.front() * psi0 / (settings.pcenter - settings.pedge), 1.0, 1e-9);
    EXPECT_NEAR(file.ffprim.front() * psi0, 15.0 * 7.5, 1e-6);
    EXPECT_EQ(file.fpol.front(), 15.0);
    EXPECT_EQ(file.fpol.back(), 7.5);
    EXPECT_EQ(file.pres.back(), settings.pedge);
}

TEST_F(GeqdskWriter, TheMapLiesOnTheGridOfTheHeader) {
    settings.zcenter = 0.1;
    // The header describes equally spaced points only, so a solution on the half-geometric grid
    // has to be brought onto them before it is written.
    for (const GridType type : {GridType::uniform, GridType::half_geometric}) {
        settings.grid_type = type;
        write_both(solovev(33));
        const PublishedGeqdsk file("eqdsk_NUVA.out");
        EXPECT_EQ(file.zmid(), 0.1);
        EXPECT_NEAR(file.flux(2.4, 0.5), solovev_flux({2.4, 0.5}), 1e-6);  // a point of that grid
        EXPECT_LT(file.boundary_error(), 0.01);
    }
}

TEST_F(GeqdskWriter, TheSummaryBlockHasItsExactBytes) {
    OutputFile file("summary");
    outmksa(file, circles(5, 1.0), q, global, Banner::with);
    file.close();
    // The left column is scaled by R0 = 3 and B0 = 2.5: the axis flux is 0.5 / (2.5 × 9) = 0.0222.
    // The b/a line is an ordinary literal between two raw ones so that its trailing blank stays
    // visible.
    EXPECT_EQ(read_file("summary"), R"(

 *************************************

 SOME QUANTITIES AND THEIR MKSA VALUES

 *************************************

    3.00000000E+00 R0 [M]
    2.50000000E+00 B0 [T]
    1.00000000E+00 R of magnetic axis --> [M]       3.00000000E+00
    0.00000000E+00 Z of magnetic axis --> [M]       0.00000000E+00
    2.22222222E-02 psi-axis --> [T M**2]     5.00000000E-01
    1.39626340E-01 2*pi*psi-axis -->         3.14159265E+00
    1.67551608E-01 toroidal current --> [A]     1.00000000E+06
    5.00000000E-01 poloidal beta
    2.00000000E-02 toroidal beta
    3.00000000E-02 beta* (sqrt(<P**2>))
    2.00000000E-02 beta_exp=<P>*2*mu0/B0**2
    0.00000000E+00 li (not computed in NUVA)
    1.00000000E+00 q_0
    3.00000000E+00 q_edge
    4.00000000E+00 aspect ratio ; a/R=     2.50000000E-01
)"
                                    "    1.50000000E+00 b/a \n"
                                    R"(    5.00000000E-01 volume ->     1.35000000E+01
    5.00000000E-01 area   ->     4.50000000E+00
    1.00000000E+00 LENGTH -> not implemented, yet    1.00000000E+00
    7.50000000E-01 R_min -> R_min [m]     2.25000000E+00
    1.25000000E+00 R_max -> R_max [m]     3.75000000E+00
   -2.50000000E-01 z_min -> z_min [m]    -7.50000000E-01
    5.00000000E-01 ZMAX -> ZMAX [m]     1.50000000E+00
    1.00000000E+00 R_geom -> R_geom [m]     3.00000000E+00
    2.50000000E-01 minor radius -> a [m]     7.50000000E-01
)");
}

}  // namespace
}  // namespace nuva::test
