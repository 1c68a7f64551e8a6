/*
 * Checks the tables of resistivity and bootstrap current that bootstrap_output writes, over psi
 * and over the major radius. The fixture fills the magnetic results and the per-surface averages
 * in step, one entry of each for a surface, and the tests call the writer and read its files back.
 * Since the numbers tell their column and surface, a swapped column or a row from the wrong
 * surface shows at once.
 */
#include "output/bootstrap_output.h"

#include "support/sandbox.h"

namespace nuva::test {
namespace {

using ::testing::ElementsAre;

/// Two surfaces whose entries tell their column: 1 to 7 on the inner one, 11 to 17 on the outer.
class BootstrapFiles : public Sandbox {
  public:
    // The members are already built when this body runs. The inner surface gets psi 0.75 and
    // crosses the midplane at 2.5 and 3.5; the outer one gets psi 0.25 and crosses at 1.5 and 4.5.
    BootstrapFiles() {
        for (const double k : {0.0, 1.0}) {
            FluxSurface surface;
            surface.psival = 0.75 - 0.5 * k;
            surface.rleft = 2.5 - k;
            surface.rright = 3.5 + k;
            magnetic.traced.surfaces.push_back(surface);
            const double b = 10.0 * k;
            magnetic.bootstrap.j_boot.push_back({b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7});
            magnetic.bootstrap.el_resistivity.push_back({1e-8, 2e-8, b + 3});
            surfaces.emplace_back().jparb_ave = -b - 8;
        }
    }

    // Fills the places of the three splines in the traced result; the expected tables hold nothing
    // from them. It is static because the initialiser of magnetic calls it before the fixture is
    // complete.
    static FieldSpline any_spline() {
        Grid grid{.x_coord = Line(2), .z_coord = Line(2), .dx_a = {}, .dz_a = {}, .sort_grid{2, 2}};
        grid.x_coord(2) = grid.z_coord(2) = 1.0;
        return {grid, Field(2, 2)};
    }

    MagneticOutput magnetic{.traced{{}, 1.0, any_spline(), any_spline(), any_spline(), {}}};
    std::vector<BootstrapSurface> surfaces;
};

TEST_F(BootstrapFiles, HaveTheirLayout) {
    bootstrap_output(magnetic, surfaces);
    EXPECT_EQ(read_file("neoclass_res.plt"),
              "TITLE=\"Neoclassical resistivity for solution of GS equation with flow\"\n" +
                  std::string(65, ' ') +
                  R"(Variables ="psi ","sigma Spitzer", "sigma_Sauter", "sigma_MOMENT")"
                  "\nZONE I= 2 ,F=Point\n"
                  "0.7500000000E+00   0.1000000000E-07   0.2000000000E-07   0.3000000000E+01\n"
                  "0.2500000000E+00   0.1000000000E-07   0.2000000000E-07   0.1300000000E+02\n");
    // The first row over R is the left crossing of the outer surface, so it carries 13 and not 3.
    EXPECT_THAT(numeric_rows("neoclass_res_R.plt").at(0), ElementsAre(1.5, 1e-8, 2e-8, 13));
    // The -8 is the average from surfaces, set between the third and fourth entries of j_boot.
    EXPECT_THAT(numeric_rows("bootstrap.plt").at(0), ElementsAre(0.75, 1, 2, 3, -8, 4, 5, 6, 7));

    EXPECT_THAT(read_file("bootstrap_R.plt"),
                HasSubstr('\n' + std::string(14, ' ') +
                          R"(Variables ="R ","J_BS_0", "J_BS", "f_BS", "<J_par B>", )"
                          R"("J_BS_0_CHEASE",  "J_BS_CHEASE", "J_BS_MOMENT", "f_BS_MOMENT")"
                          "\nZONE I= 4 ,F=Point\n"));
    std::vector<double> midplane;
    for (const auto& row : numeric_rows("bootstrap_R.plt")) {
        midplane.insert(midplane.end(), {row.at(0), row.at(1)});
    }
    // Each surface appears twice, in order of rising R: the left crossings from the outer surface
    // inwards, then the right ones outwards.
    EXPECT_THAT(midplane, ElementsAre(1.5, 11, 2.5, 1, 3.5, 1, 4.5, 11));
}

TEST_F(BootstrapFiles, FollowTheChoiceOfModels) {
    bootstrap_output(magnetic, surfaces, BootstrapOption::sauter);
    // Without the second model the last two columns go, from the header as well as from the rows.
    EXPECT_THAT(read_file("bootstrap.plt"), Not(HasSubstr("MOMENT")));
    EXPECT_THAT(numeric_rows("bootstrap.plt").at(0), ElementsAre(0.75, 1, 2, 3, -8, 4, 5));

    bootstrap_output(magnetic, surfaces, BootstrapOption::moment);
    // Nothing may remain of the tables that the call before has written.
    EXPECT_EQ(read_file("bootstrap.plt") + read_file("bootstrap_R.plt"), "");

    // The surfaces keep their two entries while the tables are now empty, and the writer must stop
    // rather than index them.
    magnetic.bootstrap = {};
    EXPECT_THAT(stop_text([&] { bootstrap_output(magnetic, surfaces); }), HasSubstr("write_all"));
}

}  // namespace
}  // namespace nuva::test
