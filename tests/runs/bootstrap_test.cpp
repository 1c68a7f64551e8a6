// The bootstrap current of solved equilibria, computed as docs/bootstrap.md describes.
#include "neoclassical/bootstrap.h"

#include "output/bootstrap_output.h"
#include "output/global_report.h"
#include "support/runs.h"

namespace nuva::test {
namespace {

using ::testing::IsEmpty;

// `solve` takes these on top of an example's own input, so both examples run on the same 65-point
// grid.
const Keys kBootstrapKeys{{"n", "65"}, {"write_all", "T"}};

/// The number on the line of "qstar.out" that begins with `label`.
double reported(const std::string& label) {
    // The " = " is part of the search, so "I_BS_Sauter" finds its own line and not that of
    // "I_BS_Sauter_phi". The 3 added to the label's length skips those three characters. The label
    // must stand in the file.
    const std::string text = read_file("qstar.out");
    return std::stod(text.substr(text.find(label + " = ") + label.size() + 3));
}

class BootstrapRun : public Run, public ::testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Examples, BootstrapRun, ::testing::Values("static", "flowing"));

TEST_P(BootstrapRun, BothModelsCarryAPartOfTheCurrent) {
    const Equilibrium eq = solve(GetParam(), kBootstrapKeys);

    const DerivedFields fields = physical_var(eq);
    // Not const, because the two bootstrap models below fill `magnetic.bootstrap`, which the
    // checks then read.
    MagneticOutput magnetic = magnetic_output(eq, fields, console);
    const auto surfaces = bootstrap_surfaces(eq, fields, magnetic);
    const auto sauter_failed = get_bootstrap2(eq.profiles(), surfaces, magnetic.bootstrap);
    const auto moment_failed = get_bootstrap_neoclass(eq.profiles(), surfaces, magnetic.bootstrap);
    // Both outputs must be written before the checks at the end, which read them back from the
    // run's folder.
    report_global_quantities(eq, getqstar(eq, fields, magnetic, console), console);
    bootstrap_output(magnetic, surfaces);

    EXPECT_THAT(sauter_failed, IsEmpty());
    EXPECT_THAT(moment_failed, IsEmpty());
    for (std::size_t k = 0; k < surfaces.size(); ++k) {
        const BootstrapCurrent& j = magnetic.bootstrap.j_boot[k];
        EXPECT_GT(j.j_bs, 0.0) << k;
        EXPECT_GT(j.j_bs_moment, 0.0) << k;
        EXPECT_GT(magnetic.bootstrap.el_resistivity[k].moment, 0.0) << k;
    }

    // Half the minor radius lies near three quarters of the axis flux.
    for (const std::size_t k : {surfaces.size() / 4, surfaces.size() / 2}) {
        const BootstrapCurrent& j = magnetic.bootstrap.j_boot[k];
        // Either model may differ from the estimate `j_bs_0` by a quarter, so the ratio may lie
        // between 0.75 and 1.25.
        EXPECT_NEAR(j.j_bs / j.j_bs_0, 1.0, 0.25) << k;
        EXPECT_NEAR(j.j_bs_moment / j.j_bs_0, 1.0, 0.25) << k;
    }

    for (const char* total : {"I_BS_Sauter", "I_BS_MOMENT", "I_BS_Sauter_phi", "I_BS_MOMENT_phi"}) {
        EXPECT_GT(reported(total), 0.0) << total;
        EXPECT_LT(reported(total), reported("plasma current")) << total;
    }
    for (const std::string stem : {"bootstrap", "neoclass_res"}) {
        EXPECT_EQ(numeric_rows(stem + ".plt").size(), surfaces.size());
        EXPECT_EQ(numeric_rows(stem + "_R.plt").size(), 2 * surfaces.size());
    }
}

TEST_F(Run, AveragesOfAPlasmaAtRestAreItsFluxFunctions) {
    // Without flow, density, pressure and temperature are constant on a flux surface, so averaging
    // over the surface must give back the value of the flux function.
    const Equilibrium eq = solve("static", kBootstrapKeys);
    const DerivedFields fields = physical_var(eq);
    const MagneticOutput magnetic = magnetic_output(eq, fields, console);
    const auto averaged = bootstrap_setup_ave(eq, fields, magnetic);

    using P = SurfacePlasma;
    // Leaves out the first two and the last three surfaces: of 10, those from 2 to 6 are compared.
    // Adding 3 on the left keeps the unsigned size from wrapping below 0.
    for (std::size_t k = 2; k + 3 < averaged.size(); ++k) {
        for (const auto profile : {&P::boot_ne, &P::boot_neprim, &P::boot_pe, &P::boot_peprim,
                                   &P::boot_ti, &P::boot_tiprim}) {
            const double exact = magnetic.bootstrap_inputs[k].*profile;
            EXPECT_NEAR(averaged[k].*profile / exact, 1.0, 0.02) << k;
        }
    }
}

}  // namespace
}  // namespace nuva::test
