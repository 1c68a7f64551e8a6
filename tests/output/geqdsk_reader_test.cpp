/*
 * Feeds one small hand-written equilibrium to parse_geqdsk, first as it stands and then altered.
 * The full and the reduced layout must give the same equilibrium, so both tests share one set of
 * expectations and check the limiter apart. The failure tests change one piece of the text or cut
 * it short, and expect a stop; for the changed texts the message must name the line and the
 * quantity.
 */
#include "output/geqdsk_reader.h"

#include "support/sandbox.h"

namespace nuva::test {
namespace {

using ::testing::ElementsAre;

// A grid of 4 × 2 points with three boundary points and one limiter point.
const std::string kFull =
    "   A small equilibrium                  20240101   3   4   2\n"
    " 2.000000000E+00 4.000000000E+00 3.000000000E+00 2.000000000E+00 0.000000000E+00\n"
    " 3.100000000E+00 0.000000000E+00 5.000000000E-01 0.000000000E+00-2.500000000E+00\n"
    " 1.000000000E+06 5.000000000E-01 0.000000000E+00 3.100000000E+00 0.000000000E+00\n"
    " 0.000000000E+00 0.000000000E+00 0.000000000E+00 0.000000000E+00 0.000000000E+00\n"
    "-7.800000000E+00-7.700000000E+00-7.600000000E+00-7.500000000E+00\n"
    "  3.00000000e+04  2.00000000e+04  1.00000000e+04 1.000000000-100\n"
    " 0.000000000E+00 0.000000000E+00 0.000000000E+00       -Infinity\n"
    " 9.000000000E+00 9.000000000E+00 9.000000000E+00 9.000000000E+00\n"
    " 1.100000000E+01 2.100000000E+01 3.100000000E+01 4.100000000E+01 1.200000000E+01\n"
    " 2.200000000E+01 3.200000000E+01 4.200000000E+01\n"
    " 1.000000000E+00 2.000000000E+00 3.000000000E+00             NaN\n"
    "    3    1\n"
    " 4.000000000E+00 0.000000000E+00 2.500000000E+00 1.000000000E+00 2.400000000E+00\n"
    "-1.000000000E+00\n"
    " 1.900000000E+00-2.000000000E+00\n";

// Only the first occurrence changes, so a pattern must be chosen to hit the intended line first. A
// pattern that is missing makes replace throw, which keeps a stale case from passing unnoticed.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    return text.replace(text.find(from), from.size(), to);
}

// Holds only what both layouts contain; the limiter and the header values that the reduced layout
// drops are left out.
void expect_the_equilibrium(const Geqdsk& g) {
    EXPECT_THAT((std::array{g.nw, g.nh}), ElementsAre(4, 2));
    EXPECT_THAT((std::array{g.rdim, g.zdim, g.rcentr, g.bcentr}), ElementsAre(2, 4, 3, -2.5));
    // These numbers stand in the file without blanks between them, so they can be told apart only
    // by their width of 16 columns.
    EXPECT_THAT(g.fpol, ElementsAre(-7.8, -7.7, -7.6, -7.5));
    // The last pressure is written 1.000000000-100, without an E, as Fortran does for exponents of
    // three digits.
    EXPECT_THAT(g.pres, ElementsAre(3e4, 2e4, 1e4, 1e-100));
    // The first index runs fastest in the file: 11, 21, 31, 41, then 12 and so on.
    for_each_point(g.psirz, [&](int i, int j) { EXPECT_EQ(g.psirz(i, j), 10 * i + j); });
    EXPECT_THAT(g.rbbbs, ElementsAre(4, 2.5, 2.4));
    EXPECT_THAT(g.zbbbs, ElementsAre(0, 1, -1));
}

TEST(GeqdskReader, ReadsTheFullLayoutByColumns) {
    const Geqdsk g = parse_geqdsk(kFull, "g");
    expect_the_equilibrium(g);
    EXPECT_THAT(g.rlim, ElementsAre(1.9));
    EXPECT_THAT(g.zlim, ElementsAre(-2));
}

TEST(GeqdskReader, ReadsTheReducedLayoutWithCrlf) {
    // The views point into kFull, which outlives them, so lines can be shortened or swapped
    // without copying.
    std::vector<std::string_view> lines = split_lines(kFull);
    // Fields are 16 wide, so 64 columns keep four values of this line, and 16 columns keep one
    // value in each of the next two.
    lines[1] = lines[1].substr(0, 64);
    lines[3] = lines[3].substr(0, 16);
    lines[4] = lines[4].substr(0, 16);
    lines[12] = "    3";
    // The reduced layout has no limiter, so text after the boundary must not be read as numbers.
    lines[15] = "A summary follows";
    std::string text;
    for (const std::string_view line : lines) text += concat(line, "\r\n");

    const Geqdsk g = parse_geqdsk(text, "g");
    expect_the_equilibrium(g);
    EXPECT_TRUE(g.rlim.empty());
}

TEST(GeqdskReader, SaysWhereAFileIsWrong) {
    // Each case holds the text to find, its replacement and a part of the message. In "   49999"
    // the fields touch: nw is 4 and nh is 9999, hence 4 × 9999 = 39996 fluxes. Taking 8 blanks out
    // of the label moves nh into columns 49 to 52, so columns 53 to 56 are empty.
    const std::array<const char*, 3> cases[] = {
        {"   4   2\n", "   3   2\n", "is given.\ng:1: nw is 3"},
        {"   4   2\n", "   4  -2\n", "g:1: nh is -2"},
        {"   4   2\n", "   4 2.0\n",
         "g:1: nh: \"2.0\" is not an integer: eqdsk_file must give idum, nw and nh in 4 columns "
         "each from column 49 of its first line on, after 40 columns of label and 8 of date"},
        {"20240101   3   4   2\n", "20240101   3   4\n", "g:1: columns 57 to 60 hold no nh: eqdsk"},
        {"                  20240101   3   4   2\n", "          20240101   3   4   2\n",
         "g:1: columns 53 to 56 hold no nw: eqdsk_file must give idum, nw and nh in 4 columns"},
        {"   4   2\n", "   49999\n", "g:11: psirz: the file holds only 8 of the 39996"},
        {" 4.000000000E+00", "-4.000000000E+00", "g:2: rdim, zdim and rcentr"},
        {"  3.00000000e+04", "             NaN", "g:7: pres: \"NaN\" is not a finite"},
        {" 9.000000000E+00", "****************", "g:9: pprime:"},
        {"    3    1", "    0    1", "g:13: nbbbs is 0: the file has no boundary points"},
        {"    3    1", "    3   -1", "g:13: nbbbs and limitr"},
        {"    3    1", "99999    1", "g:15: rbbbs, zbbbs: the file holds only 6"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(stop_text([&] { parse_geqdsk(replaced(kFull, c[0], c[1]), "g"); }),
                    HasSubstr(c[2]));
    }
}

TEST(GeqdskReader, TurnsAwayAFileCutAtAnyByte) {
    // The longest text tried lacks the newline and the last digit, so even a final number one
    // column short must be refused. A file lacking just the newline is not tried.
    for (std::size_t size = 0; size + 1 < kFull.size(); ++size) {
        EXPECT_THROW(parse_geqdsk(kFull.substr(0, size), "g"), Stop) << size;
    }
}

}  // namespace
}  // namespace nuva::test
