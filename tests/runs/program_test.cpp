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

TEST_F(Program, TheInputStageSpeaksInTheOrderOfItsSteps) {
    const std::string knots = "subroutine dbsnak: \neps =  2.220446049250313e-16\n";
    write_text("n.dat", "0 1\n0.5 2\n0.4 3\n1 4\n");
    const struct {
        const char* example;
        Keys keys;
        std::string said;
        const char* fault;
    } cases[] = {
        {"static", {{"n", "many"}}, "", "many"},
        {"static",
         {{"numerical", "T"}, {"numerical_opt", "1"}, {"numerical_n", "T"}},
         knots + "subroutine dbsint:\nxknot(ix) <= xknot(ix+1) required.\n3 0.0 0.0\n",
         "n.dat:3"},
        {"two_fluid",
         {{"bc_type", "21"}, {"input_eqdsk", "T"}, {"eqdsk_file", "'none.geqdsk'"}},
         knots + "WARNING: for bc_type =  21\nomega_0 is different from omegaofpsi(0)\n",
         "none.geqdsk"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(status_of(c.example, kSmall + c.keys), 1) << c.fault;
        EXPECT_EQ(out.str(), c.said) << c.fault;
        EXPECT_THAT(err.str(), HasSubstr(c.fault));
    }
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
        {"static", small_box, 0, "the plasma reaches the edge of the box"},
        {"static", {{"accelerate", "F"}, {"fix_orp", "2.3"}, {"max_it", "400"}}, 1, "diverged"},
        {"static", small_box + Keys{{"tri_type", "-1"}, {"a_elps", "0.7"}, {"b_elps", "1"}}, 0,
         "tri_type -1 has no boundary curve"},
        {"static", {{"n", "20"}, {"n_min", "5"}}, 1, "choose n = 21"},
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
