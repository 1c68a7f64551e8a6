// G-EQDSK files from one run to another reader, and to the next run.
#include <cmath>

#include "base/constants.h"
#include "support/published_geqdsk.h"
#include "support/runs.h"

namespace nuva::test {
namespace {

class GeqdskRuns : public Run {
  public:
    /// An elongated plasma whose axis lies well above z = 0, in a box that is not centred on
    /// either.
    Equilibrium run_asymmetric(const std::string& grid_type) {
        prepare("static", {{"n", "129"}, {"tri_type", "8"}, {"grid_type", grid_type}});
        write_table("roftheta.dat", 0.0, kTwoPi, 101, [](double theta) {
            return 1.1 + 0.2 * std::sin(theta) - 0.2 * std::cos(2.0 * theta) -
                   0.08 * std::sin(3.0 * theta);
        });
        return nuva::run(console);
    }
};

TEST_F(GeqdskRuns, OtherReadersAndTheNextRunFindTheSameEquilibrium) {
    for (const char* grid_type : {"-10", "-12"}) {
        SCOPED_TRACE(grid_type);
        const Equilibrium first = run_asymmetric(grid_type);
        const PublishedGeqdsk file("eqdsk_NUVA.out");
        EXPECT_GT(std::abs(first.axis().z - file.zmid()), 0.03);
        EXPECT_LT(file.boundary_error(), 0.01);
        // A stretched grid's map is resampled; the kinks beyond the boundary must stay out.
        EXPECT_NEAR(file.map_current() / file.current(), 1.0, 0.015);

        for (const std::string name : {"eqdsk_NUVA.out", "eqdsk_NUVA_for_input.out"}) {
            const Equilibrium second = solve(
                "static", {{"n", "65"}, {"input_eqdsk", "T"}, {"eqdsk_file", "'" + name + "'"}});
            EXPECT_NEAR(second.psi_axis() / first.psi_axis(), 1.0, 5e-3) << name;
        }
    }
}

TEST_F(GeqdskRuns, TheExampleReproducesItsInputFile) {
    run("from_geqdsk");
    const PublishedGeqdsk input("d_shape.geqdsk");
    const PublishedGeqdsk output("eqdsk_NUVA.out");
    EXPECT_NEAR(output.simag() / input.simag(), 1.0, 0.01);
    EXPECT_NEAR(output.current() / input.current(), 1.0, 0.01);
}

}  // namespace
}  // namespace nuva::test
