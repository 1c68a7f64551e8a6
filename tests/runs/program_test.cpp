#include <map>

#include "support/runs.h"

namespace nuva::test {
namespace {

class Program : public Run {
  public:
    int status_of(const std::string& example, const Keys& keys) {
        prepare(example, keys);
        out.str("");
        err.str("");
        return run_program(console);
    }

    static std::map<std::string, std::string> files() {
        std::map<std::string, std::string> contents;
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            contents[entry.path().filename()] = read_file(entry.path());
        }
        return contents;
    }
};

const Keys kSmall{{"n", "17"}, {"n_min", "9"}};

TEST_F(Program, TwoRunsWriteIdenticalFiles) {
    const Keys keys = kSmall + Keys{{"write_all", "T"}, {"write_all_bin", "T"}};
    ASSERT_EQ(status_of("transonic", keys), 0);
    const auto first = files();
    const std::string said = out.str();
    ASSERT_EQ(status_of("transonic", keys), 0);
    EXPECT_TRUE(files() == first);
    EXPECT_EQ(out.str(), said);
    EXPECT_EQ(first.at("presbin.out").size(), 16U * 17 * 17);
}

TEST_F(Program, AProfilePlotEndsExactlyOnTheAxis) {
    // A rounding error further on, the toroidal Mach number drops to its edge value.
    ASSERT_EQ(status_of("flowing", kSmall), 0);
    EXPECT_THAT(numeric_rows("mach_phi.plt").back(), testing::ElementsAre(1.0, 0.4));
}

TEST_F(Program, TheFluxOfAGeqdskFileIsPlottedOnItsOwnUniformGrid) {
    ASSERT_EQ(status_of("from_geqdsk", {{"n", "17"}, {"grid_type", "-12"}, {"write_all", "T"}}), 0);
    const auto cut = numeric_rows("psi_eqdsk1.txt");
    EXPECT_NEAR(cut[1][0] - cut[0][0], cut[32][0] - cut[31][0], 1e-12);
}

TEST_F(Program, ARestartAgreesWithADirectRun) {
    const struct {
        const char* example;
        const char* saved;
        const char* n;
        double tolerance;
    } cases[] = {{"flowing", "65", "129", 1e-4}, {"two_fluid", "17", "33", 1e-4}};
    for (const auto& c : cases) {
        const Equilibrium direct = solve(c.example, {{"n", c.n}});
        run(c.example, {{"n", c.saved}});
        const Equilibrium e = solve(c.example, {{"n", c.n}, {"restart", "T"}});
        EXPECT_LT(largest_difference(e.grid, e.fields.psi, direct.fields.psi), c.tolerance)
            << c.example;
    }
}

TEST_F(Program, AFailedRunLeavesTheRestartFilesAlone) {
    ASSERT_EQ(status_of("static", kSmall), 0);
    const auto before = files();
    const Keys finer{{"n", "33"}, {"restart", "T"}};

    EXPECT_EQ(status_of("static", finer + Keys{{"accelerate", "F"}, {"fix_orp", "50"}}), 1);
    EXPECT_THAT(err.str(), HasSubstr("diverged on the level of 33 x 33 points at iteration"));
    EXPECT_EQ(read_file("psi.plt"), before.at("psi.plt"));

    std::filesystem::create_symlink("/dev/full", "rhobin.out.new");
    EXPECT_EQ(status_of("static", finer), 1);
    EXPECT_THAT(err.str(), HasSubstr("rhobin.out"));
    for (const char* name : {"psibin.out", "rhobin.out", "b_phibin.out", "NUVA_n.dat"}) {
        EXPECT_EQ(read_file(name), before.at(name)) << name;
    }
}

TEST_F(Program, ARestartChecksWhatItIsGiven) {
    ASSERT_EQ(status_of("static", kSmall), 0);
    const std::pair<const char*, const char*> sizes[] = {
        {"17", "useless restart: n_min = n_max! The program will abort"},
        {"49", "doubling the saved grid of 17 points"}};
    for (const auto& [n, advice] : sizes) {
        EXPECT_EQ(status_of("static", {{"n", n}, {"restart", "T"}}), 1);
        EXPECT_THAT(err.str(), HasSubstr(advice));
    }
    write_text("NUVA_n.dat", "9\n9\n");
    EXPECT_EQ(status_of("static", {{"n", "33"}, {"restart", "T"}}), 1);
    EXPECT_THAT(err.str(), HasSubstr("psibin.out"));
}

/// One row for each kind of input that once ended badly, or that must not pass in silence.
TEST_F(Program, DoubtfulInputEndsWithALineThatSaysWhatToChange) {
    const Keys small_box{{"grid_type", "0"}, {"rcenter", "3"}, {"x_size", "1.8"}, {"z_size", "4"}};
    const struct {
        const char* example;
        Keys keys;
        int status;
        const char* advice;
    } cases[] = {
        {"static", {{"max_it", "5"}}, 0, "not converged: the finest level ended at max_it = 5"},
        {"static", {{"jump_option", "1"}}, 0, "jump_option = 1 solves nothing"},
        {"static", small_box, 1,
         "beyond the box from R = 2.1 to 3.9 and z = -2.0 to 2.0: change "
         "x_size and rcenter"},
        {"static", small_box + Keys{{"tri_type", "-1"}, {"a_elps", "1"}, {"b_elps", "1"}}, 1,
         "tri_type -1 needs a_elps and b_elps at most half of x_size and z_size"},
        {"static",
         {{"a_elps", "1e-30"}},
         1,
         "the box cannot be fitted to the boundary of tri_type 18"},
        {"two_curve", {{"x_size", "1e-30"}}, 1, "the boundary of r1.dat spans R from 1.8 to 4.2"},
        {"two_curve", {{"z_size", "0.4"}, {"zcenter", "-1.0"}}, 1, "change z_size and zcenter"},
        {"two_curve", {{"grid_type", "-10"}}, 1, "grid_type -10 fits the box to the plasma alone"},
        {"static", {{"accelerate", "F"}, {"fix_orp", "2.3"}, {"max_it", "400"}}, 1, "diverged"},
        {"static", small_box + Keys{{"tri_type", "-1"}, {"a_elps", "0.7"}, {"b_elps", "1"}}, 0,
         "tri_type -1 has no boundary curve"},
        {"static", {{"n", "20"}, {"n_min", "5"}}, 1, "choose n = 21"},
        {"static", {{"n", "2147483647"}}, 1, "more than 15 grid levels"},
        {"static", {{"n", "2147483647"}, {"n_min", "200000"}}, 1, "does not fit into memory"},
        {"static", {{"n_min", "0"}}, 1, "n_min must be 3 or more"},
        {"static", {{"pe_o_pc", "0"}}, 1, "beta_center, pe_o_pc and b_phi_zero must be positive"},
        {"static",
         {{"tri_type", "0"}, {"b_elps", "1"}, {"bc_type", "-3"}},
         1,
         "without a minus sign"},
        {"two_curve", {{"psi_e", "5"}, {"max_it", "20"}}, 1, "lower psi_e"},
        {"two_curve", {{"n", "3"}, {"max_it", "55"}}, 1, "no magnetic axis"},
        {"two_fluid", small_box, 1, "change x_size"},
        {"two_fluid", {{"n_min", "7"}}, 1, "n_min = 7"},
        {"two_fluid", {{"broot", "0"}}, 1, "inter_switch = 129"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(status_of(c.example, kSmall + c.keys), c.status) << c.advice;
        EXPECT_THAT(err.str(), HasSubstr(c.advice));
    }
}

}  // namespace
}  // namespace nuva::test
