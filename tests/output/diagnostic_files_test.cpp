/*
 * Fixes the exact text of the surface files and of the report on global quantities. The surface
 * test writes a hand-made result of two surfaces and compares bytes where the layout matters and
 * parsed numbers elsewhere. The report test fills the quantities with distinct numbers, then
 * reports them twice under different settings, so that it shows both which lines belong to a model
 * and that the second report replaces the first.
 */
#include "diagnostics/exact_equilibrium.h"
#include "output/global_report.h"
#include "output/surface_files.h"

namespace nuva::test {
namespace {

using DiagnosticFiles = ExactEquilibrium;

/// Two surfaces of one point each, with numbers that are exact in binary.
MagneticOutput two_surfaces(const Equilibrium& eq) {
    // One spline serves for all three that the traced result asks for; the expected files show
    // none of its values.
    const FieldSpline psi(eq.grid, eq.fields.psi);
    MagneticOutput magnetic{.traced = {eq.axis(), 1.0, psi, psi, psi, std::vector<FluxSurface>(2)}};
    for (std::size_t k = 0; k < 2; ++k) {
        FluxSurface& surface = magnetic.traced.surfaces[k];
        // The radii are 0.25 and 0.5, which gives psi 0.75 and 0.5, q 2 and 4, and midplane
        // crossings at 2.75 and 3.25, then 2.5 and 3.5.
        const double r = 0.25 * static_cast<double>(k + 1);
        surface.psival = 1.0 - r;
        surface.qval = 8.0 * r;
        surface.rleft = 3.0 - r;
        surface.rright = 3.0 + r;
        surface.points = {
            {.theta = 1.0, .r = r, .point = {3.0, -r}, .tangent = {}, .viscosity = 20.0}};
    }
    // The shear has one entry for each surface, in the same order.
    magnetic.q.shear = {-0.5, 0.0};
    NormalVelocity& flow = magnetic.normal_velocities.emplace_back();
    // The second member becomes part of the file name, vpsi_q3_2.plt, and the first is repeated in
    // the rows.
    flow.request = {1.5, "q3_2"};
    flow.psi = 0.5;
    flow.samples.push_back({{0.0, 1.0, {4.0, 0.0}}, 0.0, 0.0, 1e9});
    return magnetic;
}

TEST_F(DiagnosticFiles, SurfaceFilesHaveTheirExactBytes) {
    write_surface_files(two_surfaces(circles(5, 1.0)));
    EXPECT_EQ(read_file("poloidal_viscosity.plt"),
              "TITLE=\"poloidal viscosity for solution of GS equation with flow\"\n"
              "Variables =\"theta\", \"r\", \"R [m] \",\"z [m]\", \"viscosity\"\n"
              "ZONE I= 100 ,J= 2 ,F=Point\n"
              " 0.100000000E+01   0.250000000E+00   0.300000000E+01  -0.250000000E+00 "
              "  0.200000000E+02  \n"
              " 0.100000000E+01   0.500000000E+00   0.300000000E+01  -0.500000000E+00 "
              "  0.200000000E+02  \n");
    EXPECT_EQ(read_file("magnetic_psi.plt"),
              "TITLE=\"solution of GS equation with flow, magnetic postprocessing\"\n"
              "Variables =\" psi \",\"q\", \"shear\"\n"
              "ZONE I= 2 ,F=Point\n"
              "   0.75000000000000000E+00      0.20000000000000000E+01   "
              "  -0.50000000000000000E+00   \n"
              "   0.50000000000000000E+00      0.40000000000000000E+01   "
              "   0.00000000000000000E+00   \n");
    EXPECT_THAT(read_file("magnetic_R.plt"),
                HasSubstr("\" R [m] \",\"q\", \"shear\"\nZONE I= 4 ,"));
    // The left crossings come first in reverse order of the surfaces, then the right ones, so R
    // rises through the file and q runs 4, 2, 2, 4.
    EXPECT_EQ(numeric_rows("magnetic_R.plt"),
              (std::vector<std::vector<double>>{
                  {2.5, 4.0, 0.0}, {2.75, 2.0, -0.5}, {3.25, 2.0, -0.5}, {3.5, 4.0, 0.0}}));
    EXPECT_THAT(read_file("vpsi_q3_2.plt"), HasSubstr("\n" + std::string(19, ' ') + "Variables ="));
    // A row joins the sample to its request: first 0, 1 and the point (4, 0), then 1.5 and the psi
    // 0.5 of the surface, and last the three remaining numbers of the sample.
    EXPECT_EQ(numeric_rows("vpsi_q3_2.plt").at(0),
              (std::vector<double>{0.0, 1.0, 4.0, 0.0, 1.5, 0.5, 0.0, 0.0, 1e9}));
}

TEST_F(DiagnosticFiles, EachModelListsItsOwnGlobalQuantities) {
    Equilibrium eq;
    eq.settings.eq_type = 1;
    eq.settings.mach_theta_max_initial = 0.5;
    eq.state.mach_theta_max = 0.25;
    // No member holds 14, so that number in the report can only be the product of mean pressure
    // and area, 7 * 2.
    const GlobalQuantities g{.area = 2.0,
                             .volume = 3.0,
                             .curr = 4.0,
                             .mass = 5.0,
                             .kinetic = 6.0,
                             .mean_pressure = 7.0,
                             .b_phi_average = 8.0,
                             .bpolav = 9.0,
                             .qstar = 10.0,
                             .epsilon = 11.0,
                             .nu = 12.0,
                             .betator = 13.0,
                             .betapol = 15.0,
                             .beta_ldx = 16.0,
                             .edge = {},
                             .inv_aspect_ratio = 17.0,
                             .jump = {{{0.5, 2.0, 6.0}, {0.25, 4.0, 8.0}}},
                             .sauter = {18.0, 19.0},
                             .moment = {20.0, 21.0},
                             .betator_i = 22.0,
                             .betator_e = 23.0};
    const std::string head =
        "qstar =  10.0\nsurf =  2.0\nvolume =  3.0\nplasma current =  4.0\nnu =  12.0\n"
        "betator =  13.0\nbetapol =  15.0\n";
    const std::string shape =
        "average epsilon =  11.0\ninverse aspect ratio =  17.0\ntotal pressure * area =  14.0\n";
    const std::string tail =
        "B_phi_average =  8.0\nB_pol_average =  9.0\nmass =  5.0\nkinetic energy =  6.0\n";
    // A line of blanks, which follows the common part in the first report and ends the second.
    const std::string blanks = std::string(15, ' ') + "\n";

    report_global_quantities(eq, g, console);
    // The console gets a short extract; it is compared before the second report, which writes to
    // the same stream.
    EXPECT_EQ(out.str(),
              "qstar =  10.0\nplasma current =  4.0\nbetator =  13.0\nbetapol =  15.0\nepsilon =  "
              "11.0\n");
    // The fractions are the second number of each pair over the plasma current: 19 / 4 = 4.75 and
    // 21 / 4 = 5.25. The average line integrals are integral over length, 6 / 2 = 3 and 8 / 4 = 2,
    // on the inner and outer side.
    EXPECT_EQ(read_file("qstar.out"),
              head + shape + "beta_LDX =  16.0\n" + tail + blanks +
                  "I_BS_Sauter =  18.0\nI_BS_MOMENT =  20.0\nI_BS_Sauter_phi =  19.0\n"
                  "I_BS_MOMENT_phi =  21.0\nf_BS_Sauter =  4.75\nf_BS_MOMENT =  5.25\n"
                  "Bpol line integral (in, out): 6.0 8.0\nlength line integral (in, out): 2.0 4.0\n"
                  "Bpol average line integral (in, out): 3.0 2.0\nintegral locations: 0.5 0.25\n");
    // This has to come before the second report, which does create the file.
    EXPECT_FALSE(std::filesystem::exists("B_av.out"));

    eq.settings.eq_type = 10;
    eq.settings.broot = RootChoice::heavy_shaped;
    report_global_quantities(eq, g, console);
    // The file is written anew and not extended. The two beta values and the Mach numbers come in,
    // while beta_LDX, the bootstrap currents and the line integrals drop out.
    EXPECT_EQ(read_file("qstar.out"),
              head + "betator_i =  22.0\nbetator_e =  23.0\n" + shape + tail +
                  "Mach theta max =  0.25\ninital Mach theta max =  0.5\n" + blanks);
    EXPECT_EQ(read_file("B_av.out"), "8.0\n9.0\n");
}

}  // namespace
}  // namespace nuva::test
