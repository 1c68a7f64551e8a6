#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "diagnostics/derived_fields.h"
#include "driver/readinput.h"
#include "output/restart_files.h"
#include "output/result_files.h"
#include "output/solution_files.h"
#include "support/file_size_limit.h"
#include "support/held_draft.h"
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

    static std::set<std::string> names() {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            found.insert(entry.path().filename());
        }
        return found;
    }

    static void empty_folder() {
        for (const std::string& name : names()) std::filesystem::remove_all(name);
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

/// Standard output that, at every progress report of a solve, looks into a residual history as a
/// user watching the run would, and notes the iteration of the report and the last record.
class WatchingOutput : public std::stringbuf {
  public:
    struct Look {
        int k;
        std::string last_record;
    };

    explicit WatchingOutput(std::string history) : history_(std::move(history)) {}

    std::vector<Look> looks;

  protected:
    int sync() override {
        const std::vector<std::string_view> lines = split_lines(view());
        if (lines.size() < 2 || !lines.back().starts_with("The Over-Relaxation Parameter =")) {
            return 0;
        }
        // The report's first lines begin with its iteration.
        const int k = std::stoi(std::string(lines[lines.size() - 2]));
        const std::string text = std::filesystem::exists(history_) ? read_file(history_) : "";
        const std::vector<std::string_view> records = split_lines(text);
        looks.push_back({k, records.empty() ? "" : std::string(records.back())});
        return 0;
    }

  private:
    std::string history_;
};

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
    ASSERT_EQ(status_of("two_curve", kSmall), 0);
    const auto before = files();
    const Keys finer{{"n", "33"}, {"restart", "T"}};

    // The interface of two curves makes this relaxation diverge.
    EXPECT_EQ(status_of("two_curve", finer + Keys{{"accelerate", "F"}, {"fix_orp", "1.99"}}), 1);
    EXPECT_THAT(err.str(), HasSubstr("diverged on the level of 33 x 33 points at iteration"));
    // Its factor is already fixed, so the advice is to lower it, not to fix it.
    EXPECT_THAT(err.str(), HasSubstr(": lower fix_orp, or check the profiles"));
    EXPECT_EQ(read_file("psi.plt"), before.at("psi.plt"));
    // The history of the stopped solve takes its place, to show how it went.
    EXPECT_NE(read_file("residual.dat"), before.at("residual.dat"));
    EXPECT_FALSE(std::filesystem::exists("residual.dat.new"));

    std::filesystem::create_symlink("/dev/full", "rhobin.out.new");
    EXPECT_EQ(status_of("two_curve", finer), 1);
    EXPECT_THAT(err.str(), HasSubstr("rhobin.out"));
    for (const char* name : {"psibin.out", "rhobin.out", "b_phibin.out", "NUVA_n.dat"}) {
        EXPECT_EQ(read_file(name), before.at(name)) << name;
    }
}

TEST_F(Program, TheResidualHistoriesCanBeWatchedWhileTheSolveGoesOn) {
    const std::pair<const char*, const char*> cases[] = {{"static", "residual.dat"},
                                                         {"two_fluid", "residual_FGS.dat"}};
    for (const auto& [example, history] : cases) {
        ASSERT_EQ(status_of(example, kSmall), 0);
        WatchingOutput watched(history);
        std::ostream watched_out(&watched);
        Console watching(watched_out, err);
        prepare(example, kSmall);
        ASSERT_EQ(run_program(watching), 0) << err.str();

        ASSERT_FALSE(watched.looks.empty());
        EXPECT_EQ(watched.looks.front().last_record, "") << history << ": the last run's is gone";
        int later = 0;
        for (const auto& [k, last_record] : watched.looks) {
            // Before the first record of a level stands the last of the level before.
            if (k == 1 || last_record.empty()) continue;
            ++later;
            EXPECT_TRUE(last_record.starts_with(std::to_string(k - 1) + ' '))
                << history << " at iteration " << k << ": " << last_record;
        }
        EXPECT_GT(later, 0) << history;
        EXPECT_FALSE(std::filesystem::exists(std::string(history) + ".new"));
    }
}

/// The grid size is replaced last, so that its draft outlives a replacement that is cut short.
TEST_F(Program, NoFieldOfTheRestartSetIsReplacedAfterTheGridSize) {
    const Equilibrium e = solve("static", kSmall + Keys{{"write_all_bin", "T"}});
    const DerivedFields derived = physical_var(e);
    std::vector<std::string> set;
    {
        FileReplacement files;
        write_restart_files(files, e, derived);
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            if (entry.path().extension() == ".new") set.push_back(entry.path().stem());
        }
    }
    ASSERT_EQ(std::erase(set, kGridSizeFile), 1U);
    ASSERT_EQ(set.size(), 9U);
    for (const std::string& field : set) {
        {
            FileReplacement files;
            write_restart_files(files, e, derived);
            // A folder in its place, once the drafts are written, stops the commit at this field.
            std::filesystem::create_directories(field + "/in_the_way");
            EXPECT_THROW(files.commit(), Stop) << field;
        }
        EXPECT_FALSE(std::filesystem::exists(kGridSizeFile)) << field;
        std::filesystem::remove(kGridSizeFile);
        std::filesystem::remove(draft_of(kGridSizeFile));
        for (const std::string& name : set) {
            std::filesystem::remove_all(name);
            std::filesystem::remove(draft_of(name));
        }
    }
}

/// A run that fails after its solve has begun leaves what it read, the saved run among it, as it
/// found it: the files of a later restart must still belong together.
TEST_F(Program, ARunThatFailsKeepsTheFilesItRead) {
    const char* const kept[] = {"psibin.out", "rhobin.out", "b_phibin.out", "NUVA_n.dat",
                                "eqdsk_NUVA_for_input.out"};
    const auto expect_kept = [&](const std::map<std::string, std::string>& before,
                                 const std::string& what) {
        for (const char* name : kept) EXPECT_EQ(read_file(name), before.at(name)) << what << name;
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            EXPECT_NE(entry.path().extension(), ".new") << what << entry.path();
        }
    };

    const struct {
        const char* example;
        Keys keys;
        const char* advice;
    } stops[] = {
        {"two_curve",
         {{"n", "33"}, {"n_min", "17"}, {"accelerate", "F"}, {"fix_orp", "1.99"}},
         "the solve diverged on the level of 17 x 17 points"},
        {"static", {{"fc_o_fv", "0"}}, "no plasma: the flux has no positive maximum"},
        {"static",
         {{"restart", "T"}, {"n", "33"}, {"accelerate", "F"}, {"fix_orp", "1.999"}},
         "the residual sum ended at"},
        {"static", {{"n", "33"}, {"restart", "T"}, {"write_all_bin", "T"}}, "qstar.out"},
        {"two_curve",
         {{"n", "33"}, {"z_size", "0.4"}, {"zcenter", "-1.0"}},
         "z = -1.2 to -0.8: change z_size and zcenter"},
    };
    for (const auto& stop : stops) {
        ASSERT_EQ(status_of(stop.example, kSmall), 0);
        const auto before = files();
        // Where the solve succeeds, the diagnostics stop on a folder in the place of a result.
        std::filesystem::remove("qstar.out");
        std::filesystem::create_directory("qstar.out");
        EXPECT_EQ(status_of(stop.example, kSmall + stop.keys), 1) << stop.advice;
        EXPECT_THAT(err.str(), HasSubstr(stop.advice));
        expect_kept(before, stop.advice);
        std::filesystem::remove("qstar.out");
    }

    // A chain of runs, each from the G-EQDSK file of the one before, on a disk that fills.
    const Keys chained =
        kSmall + Keys{{"restart", "F"}, {"eqdsk_file", "'eqdsk_NUVA_for_input.out'"}};
    ASSERT_EQ(status_of("from_geqdsk", kSmall), 0);
    ASSERT_EQ(status_of("from_geqdsk", chained), 0);
    const auto before = files();
    for (const std::uintmax_t room : {1000U, 5000U, 20000U, 40000U}) {
        prepare("from_geqdsk", chained);
        err.str("");
        int status = 0;
        {
            const FileSizeLimit limit(room);
            status = run_program(console);
        }
        EXPECT_EQ(status, 1) << room;
        EXPECT_THAT(err.str(), HasSubstr("cannot be written: File too large")) << room;
        expect_kept(before, std::to_string(room));
    }
    // The disk fills only once the G-EQDSK files are written, at the restart set.
    std::filesystem::create_symlink("/dev/full", "psibin.out.new");
    EXPECT_EQ(status_of("from_geqdsk", chained), 1);
    EXPECT_THAT(err.str(), HasSubstr("psibin.out.new: cannot be written: No space left"));
    std::filesystem::remove("psibin.out.new");
    expect_kept(before, "psibin.out.new");

    // The file that was read is renamed after the restart set: a folder put in the place of the
    // set's last file once its draft is open fails the commit of write_results, and leaves that
    // file as it was, with its draft beside it.
    {
        const Equilibrium e = solve("from_geqdsk", chained);
        const HeldDraft held(draft_of(kGridSizeFile), [] {
            std::filesystem::remove(kGridSizeFile);
            std::filesystem::create_directories(std::string(kGridSizeFile) + "/in_the_way");
        });
        EXPECT_THAT(stop_text([&] { write_results(e, console); }),
                    HasSubstr(concat(kGridSizeFile, ": cannot be replaced: ")));
    }
    EXPECT_EQ(read_file("eqdsk_NUVA_for_input.out"), before.at("eqdsk_NUVA_for_input.out"));
    EXPECT_TRUE(std::filesystem::exists("eqdsk_NUVA_for_input.out.new"));
}

/// The G-EQDSK file that a run reads is none that the run writes, nor the draft of one, under
/// whatever name it is given; only the G-EQDSK files of one fluid replace it, by design.
TEST_F(Program, NoRunWritesOverTheGeqdskFileItReads) {
    enum class Naming { name, symbolic_link, hard_link };
    const std::string here = std::filesystem::current_path();
    const Keys two_fluids{
        {"eq_type", "10"}, {"gamma_e", "1.6666666666666667"}, {"gamma_i", "1.6666666666666667"}};
    std::string geqdsk;
    const auto kept = [&](const std::string& name) {
        return std::filesystem::exists(name) && read_file(name) == geqdsk;
    };
    const auto renamed = [](const std::string& name) {
        return concat(name, ".new, which the run writes and then renames to ", name, ":");
    };
    const struct {
        std::string eqdsk_file;
        const char* file;  ///< that holds the G-EQDSK file, which a link gives another name
        Naming naming;
        std::string written;  ///< what the stop says of the file; empty where the run goes on
        Keys keys;
    } cases[] = {
        // A last rename that failed leaves the results in these drafts.
        {"eqdsk_NUVA.out.new", "eqdsk_NUVA.out.new", Naming::name, renamed("eqdsk_NUVA.out"), {}},
        {"eqdsk_NUVA_for_input.out.new",
         "eqdsk_NUVA_for_input.out.new",
         Naming::name,
         renamed("eqdsk_NUVA_for_input.out"),
         {}},
        {"psi.txt", "psi.txt", Naming::name, "psi.txt, which the run writes:", {}},
        // Written as the file is read.
        {"./psi_boundary.txt", "psi_boundary.txt", Naming::name, "psi_boundary.txt, which", {}},
        // A log, emptied as the solve begins.
        {here + "/residual.dat", "residual.dat", Naming::name, "residual.dat, which the run", {}},
        {"vpsi_edge.plt",
         "vpsi_edge.plt",
         Naming::name,
         "vpsi_edge.plt, which",
         {{"q_vnorm", "2.0"}, {"vnorm_label", "'edge'"}}},
        {"link.geqdsk", "qstar.out", Naming::symbolic_link, "qstar.out, which", {}},
        {"copy.geqdsk", "p.dat.new", Naming::hard_link, renamed("p.dat"), {}},
        // Two fluids write no G-EQDSK file.
        {"eqdsk_NUVA.out.new", "eqdsk_NUVA.out.new", Naming::name, "", two_fluids},
        // A chain of one-fluid runs.
        {"./eqdsk_NUVA.out", "eqdsk_NUVA.out", Naming::name, "", {}},
        {"link.geqdsk", "eqdsk_NUVA_for_input.out", Naming::symbolic_link, "", {}},
    };
    for (const auto& c : cases) {
        empty_folder();
        prepare("from_geqdsk", kSmall + c.keys + Keys{{"eqdsk_file", "'" + c.eqdsk_file + "'"}});
        geqdsk = read_file("d_shape.geqdsk");
        std::filesystem::rename("d_shape.geqdsk", c.file);
        if (c.naming == Naming::symbolic_link)
            std::filesystem::create_symlink(c.file, c.eqdsk_file);
        if (c.naming == Naming::hard_link) std::filesystem::create_hard_link(c.file, c.eqdsk_file);
        const std::set<std::string> before = names();
        err.str("");
        const int status = run_program(console);

        if (c.written.empty()) {
            EXPECT_EQ(status, 0) << c.eqdsk_file << ": " << err.str();
            // Two fluids write no G-EQDSK file, so theirs stays as it was.
            if (c.keys.contains("eq_type")) {
                EXPECT_TRUE(kept(c.file)) << c.eqdsk_file;
            }
            continue;
        }
        EXPECT_EQ(status, 1) << c.eqdsk_file;
        EXPECT_THAT(err.str(),
                    HasSubstr(concat("NUVA2_inputfile.dat: eqdsk_file is \"", c.eqdsk_file,
                                     "\" and must not be the file ", c.written)));
        EXPECT_THAT(err.str(), HasSubstr(": copy it under another name and give eqdsk_file"));
        EXPECT_TRUE(kept(c.eqdsk_file) && kept(c.file)) << c.eqdsk_file;
        // Refused as it reads its input, the run has written nothing.
        EXPECT_EQ(names(), before) << c.eqdsk_file;
    }
}

/// Every file that a run leaves is among those that its settings name, which the G-EQDSK file
/// that it reads must not be.
TEST_F(Program, ARunWritesNoFileThatItsSettingsDoNotName) {
    const struct {
        const char* example;
        Keys keys;
    } runs[] = {
        {"transonic",
         {{"write_all_bin", "T"}, {"q_vnorm", "1.5, 3.0"}, {"vnorm_label", "'low', 'high'"}}},
        {"flowing", {{"write_all", "T"}, {"broot", "4"}}},
        {"two_fluid", {{"write_all", "T"}, {"write_all_bin", "T"}, {"write_tf_roots", "T"}}},
        {"from_geqdsk", {{"write_all", "T"}}},
        {"two_curve", {{"write_all", "T"}}},
    };
    for (const auto& r : runs) {
        empty_folder();
        prepare(r.example, kSmall + r.keys);
        const std::set<std::string> inputs = names();
        const ResultFiles files = result_files(parse_settings(read_file(kInputFile)));
        std::set<std::string> named(files.results.begin(), files.results.end());
        named.insert(files.logs.begin(), files.logs.end());
        err.str("");
        ASSERT_EQ(run_program(console), 0) << r.example << ": " << err.str();

        std::vector<std::string> unnamed;
        std::ranges::set_difference(names(), inputs, std::back_inserter(unnamed));
        std::erase_if(unnamed, [&](const std::string& name) { return named.contains(name); });
        EXPECT_THAT(unnamed, testing::IsEmpty()) << r.example;
    }
}

TEST_F(Program, ThereIsNoPlasmaWithoutAPositiveAxisFlux) {
    Equilibrium e = solve("static", kSmall);
    for_each_point(e.fields.psi, [&](int i, int j) { e.fields.psi(i, j) *= -1.0; });
    EXPECT_THAT(stop_text([&] { find_axis(e, console); }),
                HasSubstr("no plasma: the flux has no positive maximum"));
    EXPECT_THAT(out.str(), HasSubstr("Psi_max =  -"));

    // Under bc_type 7 the search is for the largest ψ, which starts at 0.
    e.settings.bc_type = BcType::flux_with_vacuum;
    out.str("");
    EXPECT_THAT(stop_text([&] { find_axis(e, console); }), HasSubstr("no magnetic axis"));
    EXPECT_THAT(out.str(), HasSubstr("Psi_max =  0.0  at ( 0 , 0 )"));
}

TEST_F(Program, ARestartChecksWhatItIsGiven) {
    ASSERT_EQ(status_of("static", kSmall), 0);
    const std::pair<const char*, const char*> sizes[] = {
        {"17", "useless restart: n_min = n_max! The program will abort: n must be at least 33"},
        {"49", "doubling the saved grid of 17 points"}};
    for (const auto& [n, advice] : sizes) {
        EXPECT_EQ(status_of("static", {{"n", n}, {"restart", "T"}}), 1);
        EXPECT_THAT(err.str(), HasSubstr(advice));
    }

    const std::string psi = read_file("psibin.out");
    const std::string size = read_file("NUVA_n.dat");
    const struct {
        void (*damage)(const std::string& psi);
        const char* advice;
    } damages[] = {
        {[](const std::string&) { write_text("NUVA_n.dat", "9\n9\n"); },
         "psibin.out: its 4624 bytes are not the 9 x 9 field"},
        {[](const std::string& saved) { write_text("psibin.out", big_endian_records(saved)); },
         "psibin.out: is big-endian"},
        {[](const std::string&) {
             std::filesystem::resize_file("psibin.out", std::uintmax_t{1} << 40);
         },
         "psibin.out: its 1099511627776 bytes are not the 17 x 17 field"},
        {[](const std::string&) { write_text("NUVA_n.dat", "1e9\n1e9\n"); },
         "NUVA_n.dat gives a saved grid of 1000000000 points, and no finer grid fits into memory: "
         "the file is damaged"},
        {[](const std::string&) { write_text("NUVA_n.dat.new", "33\n33\n"); },
         "NUVA_n.dat.new: left by a run that ended while replacing the restart files"},
    };
    for (const auto& [damage, advice] : damages) {
        write_text("psibin.out", psi);
        write_text("NUVA_n.dat", size);
        std::filesystem::remove("NUVA_n.dat.new");
        damage(psi);
        EXPECT_EQ(status_of("static", {{"n", "33"}, {"restart", "T"}}), 1) << advice;
        EXPECT_THAT(err.str(), HasSubstr(advice));
    }
}

/// With eqdsk_file the box is the file's, or fitted to the file's boundary: x_size and rcenter
/// cannot make a geometric grid fit it.
TEST_F(Program, AGeometricGridThatMissesItsBoxNamesWhatPlacedTheBox) {
    const struct {
        const char* example;
        const char* grid_type;
        const char* placed;
        const char* advice;
    } cases[] = {
        {"from_geqdsk", "1", "grid_type 1 takes the box and rmajor from eqdsk_file, from R = ",
         "choose another grid_type"},
        {"from_geqdsk", "-11", "grid_type -11 fits the box to the boundary", "choose another"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(status_of(c.example, kSmall + Keys{{"grid_type", c.grid_type}}), 1) << c.placed;
        EXPECT_THAT(out.str(), HasSubstr("problem in set_grid:")) << c.placed;
        EXPECT_THAT(err.str(), AllOf(HasSubstr(c.placed), HasSubstr(c.advice))) << c.placed;
    }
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
        // The settings alone show that the jump integrals, the last of the results, will fail.
        {"smoothed", {}, knots, "make inter_switch at most n"},
        {"from_geqdsk", {{"broot", "0"}, {"jump_option", "-5"}}, knots, "jump_option is -5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(status_of(c.example, kSmall + c.keys), 1) << c.fault;
        EXPECT_EQ(out.str(), c.said) << c.fault;
        EXPECT_THAT(err.str(), HasSubstr(c.fault));
        for (const auto& [name, text] : files()) {
            EXPECT_TRUE(
                name == "n.dat" ||
                std::filesystem::exists(std::filesystem::path(NUVA2_EXAMPLES) / c.example / name))
                << c.fault << " wrote " << name;
        }
    }
}

TEST_F(Program, AFieldOfZeroIsNamedWhereTheRunDividesByIt) {
    // A table of F = 0 holds no toroidal field, which a static run can do without.
    const Keys table =
        kSmall + Keys{{"numerical", "T"}, {"numerical_opt", "1"}, {"numerical_f", "T"}};
    const struct {
        const char* example;
        int status;
        const char* advice;  ///< none: the run ends in silence, with its results written
    } cases[] = {
        {"static", 0, nullptr},
        {"flowing", 1,
         "phi.plt: phi at the normalised flux 0.0 would be Infinity: the field there, from b0.dat, "
         "is 0, and the poloidal flow divides by it"},
    };
    for (const auto& c : cases) {
        prepare(c.example, table);
        write_table("b0.dat", 0.0, 1.0, 11, [](double) { return 0.0; });
        err.str("");
        EXPECT_EQ(run_program(console), c.status) << c.example;
        if (c.advice != nullptr) {
            EXPECT_THAT(err.str(), HasSubstr(c.advice));
        } else {
            EXPECT_EQ(err.str(), "");
            EXPECT_THAT(read_file("qstar.out"), HasSubstr("plasma current ="));
        }
    }

    // Whichever way the pressure is given, a b_phi_zero of 0 stops the run before it writes a file.
    const Keys no_field =
        kSmall + Keys{{"b_phi_zero", "0"}, {"numerical", "T"}, {"numerical_opt", "1"}};
    for (const Keys& tables :
         {Keys{{"numerical_p_iso", "T"}}, Keys{{"numerical_p_e", "T"}, {"numerical_p_i", "T"}}}) {
        prepare("static", no_field + tables);
        for (const char* file : {"p_iso.dat", "p_e.dat", "p_i.dat"}) {
            write_table(file, 0.0, 1.0, 11, [](double x) { return 1e3 + 5e4 * x * x; });
        }
        const auto inputs = files();
        err.str("");
        EXPECT_EQ(run_program(console), 1);
        EXPECT_THAT(err.str(), HasSubstr("b_phi_zero is 0.0 and must differ from 0: the summary of "
                                         "eqdsk_NUVA.out gives the flux and the current in units "
                                         "of it"));
        EXPECT_EQ(files(), inputs);
    }

    // The summary of one fluid gives the flux in units of the field of a G-EQDSK file.
    const Keys two_fluids{
        {"eq_type", "10"}, {"gamma_e", "1.6666666666666667"}, {"gamma_i", "1.6666666666666667"}};
    for (const auto& [keys, status] : {std::pair{Keys{{"eq_type", "1"}}, 1}, {two_fluids, 0}}) {
        prepare("from_geqdsk", kSmall + keys);
        std::string geqdsk = read_file("d_shape.geqdsk");
        // bcentr ends the third line.
        const std::size_t bcentr = geqdsk.find("2.500000000E+00");
        ASSERT_EQ(geqdsk.rfind('\n', bcentr), geqdsk.find('\n', geqdsk.find('\n') + 1));
        write_text("d_shape.geqdsk", geqdsk.replace(bcentr, 15, "0.000000000E+00"));
        err.str("");
        EXPECT_EQ(run_program(console), status) << err.str();
        if (status == 1) {
            EXPECT_THAT(err.str(), HasSubstr("d_shape.geqdsk: bcentr is 0 and must differ from 0"));
        }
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
        {"static",
         {{"accelerate", "F"}, {"fix_orp", "1.999"}, {"max_it", "100"}},
         0,
         "ended at max_it = 100 with its residual grown to 2.5969958 times the first"},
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
        {"static",
         {{"accelerate", "F"}, {"fix_orp", "2.3"}},
         1,
         "fix_orp is 2.3 and must be below 2"},
        {"static", {{"n", "65"}, {"pe_o_pc", "10"}, {"alpha", "-1"}}, 1, "alpha is -1.0"},
        {"static", small_box + Keys{{"tri_type", "-1"}, {"a_elps", "0.7"}, {"b_elps", "1"}}, 0,
         "tri_type -1 has no boundary curve"},
        {"static",
         {{"n", "33"}, {"n_min", "33"}, {"rmajor", "1.01"}},
         1,
         "reaches R <= 0: the box follows the boundary, so raise rmajor or n_min"},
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
        // Settings that would write a number that is not finite.
        {"flowing", {{"de_o_dc", "0"}}, 1, "de_o_dc must be above 0"},
        {"flowing",
         {{"de_o_dc", "1e-300"}},
         1,
         "by the density there, and overflow: change beta_center, pe_o_pc, b_phi_zero, mu_mag, "
         "de_o_dc or dcenter"},
        {"static", {{"gamma", "1e300"}}, 1, "to the power gamma, and overflow"},
        {"two_fluid", {{"gamma_e", "-1"}}, 1, "gamma_e is -1.0 and must be positive"},
        {"two_fluid",
         {{"accelerate_0", "F"}, {"fix_orp_0", "-1"}},
         1,
         "fix_orp_0 is -1.0 and must not be negative"},
        {"two_fluid", {{"de_o_dc", "0"}}, 1, "de_o_dc must be above 0"},
        {"static", {{"max_it", "0"}}, 1, "max_it is 0 and must be at least 1"},
        {"flowing",
         {{"q_vnorm", "1.5, 2.0"}, {"vnorm_label", "'q', 'q'"}},
         1,
         "entries 1 and 2 are both \"q\""},
        {"flowing", {{"broot", "4"}, {"b_phi_zero", "0"}}, 1, "b_phi_zero is 0.0 and must differ"},
        {"flowing", {{"f_opt", "5"}, {"kappa", "-0.5"}}, 1, "kappa is -0.5"},
        {"flowing",
         {{"kepler_omega", "T"}, {"g_gravity", "-1"}, {"m_gravity", "1"}},
         1,
         "must not be negative with kepler_omega"},
        {"flowing",
         {{"f_opt", "2"}, {"eta_p", "1e9"}},
         1,
         "bzero.plt: bzero at the normalised flux 0.0 would be NaN"},
        {"static", {{"b_phi_zero", "1e30"}}, 1, "beyond the range of the single precision"},
        {"smoothed", {}, 1, "make inter_switch at most n"},
        {"smoothed",
         {{"inter_switch", "17"}, {"delta_bern_fact", "1e-5"}},
         1,
         "raise delta_bern_fact"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(status_of(c.example, kSmall + c.keys), c.status) << c.advice;
        EXPECT_THAT(err.str(), HasSubstr(c.advice));
    }
}

/// The one-fluid smoothed solver does not renew the flux that normalises the laws, so a run whose
/// first grid it solves keeps the normaliser of its first guess. The input says so, and so does the
/// stop in which such a run ends, whatever key that stop names.
TEST_F(Program, AFirstGridThatIsSmoothedIsNamedAtReadingAndInTheStop) {
    const Keys single{{"n", "33"}, {"n_min", "33"}, {"inter_switch", "33"}};
    const Keys transonic_two_fluids{{"broot", "0"}, {"jump_option", "-7"}, {"inter_switch", "33"}};
    const struct {
        const char* example;
        Keys keys;
        std::string warning;
    } inputs[] = {
        {"smoothed", {}, ""},
        {"smoothed", single,
         "the first grid, of 33 points, is smoothed (n_min = 33, inter_switch = 33)"},
        // The grid that n_min leads to counts, not n_min itself.
        {"smoothed",
         {{"n_min", "20"}, {"inter_switch", "33"}},
         "the first grid, of 33 points, is smoothed (n_min = 20, inter_switch = 33)"},
        {"two_fluid", transonic_two_fluids + Keys{{"n_min", "33"}},
         "the first grid of the one-fluid start, of 33 points, is smoothed"},
        {"two_fluid", transonic_two_fluids + Keys{{"n_min", "17"}}, ""},
    };
    for (const auto& c : inputs) {
        prepare(c.example, c.keys);
        err.str("");
        readinput(console);
        if (c.warning.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_THAT(err.str(), ::testing::StartsWith("nuva2: warning: " + c.warning));
            EXPECT_THAT(err.str(),
                        HasSubstr("every law stays normalised by psi_max = 0.1 and not "
                                  "by the axis flux: lower n_min or raise inter_switch"));
        }
    }

    const std::pair<Keys, const char*> stops[] = {
        {single, "the jump integrals find no flux contour"},
        {{{"n_min", "33"}, {"inter_switch", "33"}}, "the Bernoulli equation has no solution"},
    };
    for (const auto& [keys, stop] : stops) {
        EXPECT_EQ(status_of("smoothed", keys), 1) << stop;
        const std::string said = err.str();
        const std::vector<std::string_view> lines = split_lines(said);
        ASSERT_EQ(lines.size(), 2U) << said;
        EXPECT_THAT(std::string(lines[0]), HasSubstr("warning: the first grid, of 33 points"));
        EXPECT_THAT(std::string(lines[1]),
                    HasSubstr("; but the first grid, of 33 points, is smoothed (n_min = 33, "
                              "inter_switch = 33)"))
            << stop;
        EXPECT_THAT(std::string(lines[1]), HasSubstr(stop));
    }
}

}  // namespace
}  // namespace nuva::test
