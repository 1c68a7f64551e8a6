/*
 * Follows an input file from its text to the finished Settings, first without and then with the
 * table files it calls for. The ParseSettings tests pass the text straight to parse_settings. The
 * ReadSettings tests work in a sandbox that holds a full set of small tables: read writes the
 * input file there, and read_settings then loads it with the tables. A test that needs another
 * table overwrites one before it reads.
 */
#include "settings/read_settings.h"

#include "base/constants.h"
#include "settings/input_text.h"
#include "support/sandbox.h"

namespace nuva::test {
namespace {

using ::testing::ElementsAre;

TEST(ParseSettings, DerivesCentreAndEdgeValues) {
    // The numbers follow from the items: fvacuum is 2 * 3 = 6, fcenter 1.5 times that, dedge 0.5 *
    // 8 = 4, and mass 2 halves 8 and 4 for the d_tf pair. A beta of 1 amounts to a pressure of 2 *
    // 2 / (2 * 0.25) = 8, hence pcenter 4, p_e_center 8 and p_i_center 16.
    const Settings s = parse_settings(input_text({
        {"constants", "eq_type=10"},
        {"p_d_profile", "beta_e_center=1 pe_o_pc_e=0.125 beta_i_center=2 pe_o_pc_i=0.75"},
        {"solver", "bc_type=-7 delta_bern_fact=0"},
    }));
    EXPECT_THAT((std::array{s.fvacuum, s.fcenter, s.dedge, s.d_tf_center, s.d_tf_edge}),
                ElementsAre(6, 9, 4, 4, 2));
    EXPECT_THAT(
        (std::array{s.pcenter, s.pedge, s.p_e_center, s.p_e_edge, s.p_i_center, s.p_i_edge}),
        ElementsAre(4, 1, 8, 1, 16, 12));
    EXPECT_EQ(s.bc_type, BcType::flux_with_vacuum);
    EXPECT_EQ(s.bc_setup_option, FootSearch::minimum);
    EXPECT_EQ(s.delta_bern_fact, 1.0);
}

TEST(ParseSettings, KeepsTheLeadingNormalVelocityRequests) {
    const auto requests = [](const std::string& items) {
        return parse_settings(input_text({{"output", items}})).vnorm;
    };
    // The list stops at the 99, so the 3 behind it makes no request. Labels lose their trailing
    // blanks and are cut to eight characters.
    const auto two = requests("q_vnorm=1.5, 2, 99, 3 vnorm_label='a  ', 'longer than eight'");
    ASSERT_EQ(two.size(), 2U);
    EXPECT_EQ(two[0].vnorm_label, "a");
    EXPECT_EQ(two[1].vnorm_label, "longer t");
    EXPECT_EQ(two[1].q_vnorm, 2.0);
    EXPECT_EQ(requests("").size(), 0U);
    std::string labels = " vnorm_label=";
    for (int k = 1; k <= 99; ++k) labels += "'q" + std::to_string(k) + "' ";
    EXPECT_EQ(requests("q_vnorm=99*2" + labels).size(), 99U);
    EXPECT_THAT(stop_text([&] { requests("q_vnorm=1.5, 2, 3 vnorm_label='a', 'b', 'a   '"); }),
                HasSubstr("vnorm_label: entries 1 and 3 are both \"a\""));
    EXPECT_THAT(stop_text([&] { requests("q_vnorm=1.5, 2"); }), HasSubstr("both \"\""));
}

TEST(ParseSettings, NamesTheKeyAtFault) {
    // Cuts the first occurrence of item out of the usable text. The item must be in it: find would
    // otherwise return npos, at which erase throws.
    const auto without = [](std::string_view item) {
        std::string text = input_text();
        return text.erase(text.find(item), item.size());
    };
    const std::pair<std::string, const char*> cases[] = {
        {without("fc_o_fv=1.5"), "NUVA2_inputfile.dat:5: group &input_magnetic, key fc_o_fv: must"},
        {without("de_o_dc=0.5"), "key de_o_dc: must be given"},
        {without("pe_o_pc=0.25"), "key pe_o_pc: must be given"},
        {"&input_flow /\n" + without("&input_flow"), ":4: group &input_flow: not found"},
        {input_text({{"p_d_profile", "beta_i_center=1"}}), "key pe_o_pc_i: must be given"},
        {input_text({{"which", "input_eqdsk=T eqdsk_file=' '"}}), "key eqdsk_file: must name"},
        {input_text({{"solver", "bc_type=-2147483648"}}), "key bc_type: is out of range"},
        {input_text({{"output", "\nvnorm_label='/../x'"}}),
         ":11: group &input_output, key vnorm_label"},
    };
    for (const auto& row : cases) {
        EXPECT_THAT(stop_text([&] { parse_settings(row.first); }), HasSubstr(row.second));
    }
}

constexpr const char* kEqdsk = "input_eqdsk=T eqdsk_file='g'";
constexpr const char* kAllSwitches =
    " numerical_n=T numerical_p_iso=T numerical_p_e=T numerical_p_i=T numerical_f=T"
    " numerical_omega=T numerical_mtheta=T numerical_psiprim=T numerical_psi_diff=T";

/// Every table file is present, with a constant value of its own.
class ReadSettings : public Sandbox {
  public:
    ReadSettings() {
        double value = 0.0;
        for (const char* name : {"n", "p_iso", "p_e", "p_i", "b0", "mphi", "mtheta", "psiprim"}) {
            // The values run from 1 for n.dat to 8 for psiprim.dat. ++value is evaluated when the
            // lambda is made, so a table keeps its number while it is written.
            write_table(concat(name, ".dat"), 0.0, 1.0, 5, [v = ++value](double) { return v; });
        }
        write_table("psioftheta.dat", 0.0, kTwoPi, 5, [](double) { return 9.0; });
        write_text("vphi_edge.dat", "0 0 10\n2 0 10\n4 0 10\n6.2832 0 10\n");
        // The 3 counts itself: two cells follow it, and words behind a number or below the last
        // cell are ignored.
        write_text("input_xgrid.dat", "3\n0.4 first cell\n0.6\n");
        write_text("input_zgrid.dat", "3\n0.5\n0.5\nnot read\n");
    }

    Settings read(const Items& items) {
        write_text(kInputFile, input_text(items));
        return read_settings(console);
    }

    Settings read_tables(const std::string& switches, const std::string& constants = "") {
        return read({{"constants", "numerical=T " + constants}, {"numerical", switches}});
    }
};

/// The first value of each table that is switched on, and 0 for the others.
std::vector<double> tables_in_use(const Settings& s) {
    const std::pair<bool, const BSpline&> tables[] = {
        {s.numerical_n, s.d_data},
        {s.numerical_p_iso, s.p_iso_data},
        {s.numerical_p_e, s.p_e_data},
        {s.numerical_p_i, s.p_i_data},
        {s.numerical_f, s.f_data},
        {s.numerical_omega || s.numerical_mphi, s.mphi_data},
        {s.numerical_mtheta, s.mtheta_data},
        {s.numerical_psiprim, s.psiprim_data},
        {prescribes_boundary_flux(s.bc_type), s.psib_data},
        {s.numerical_psi_diff, s.edge_psi_diff_data},
    };
    std::vector<double> values;
    for (const auto& [on, table] : tables) {
        // Checks both ways: a switch left on without its table fails, and so does a table loaded
        // for a switch that is off.
        EXPECT_EQ(on, !table.empty()) << "table " << values.size() + 1;
        values.push_back(table.empty() ? 0.0 : table.first().y);
    }
    return values;
}

TEST_F(ReadSettings, ReadsEveryTableThatTheRunWillEvaluate) {
    // A number in tables tells which file was loaded, in the order of tables_in_use; the 5 of
    // b0.dat is stored as 2.5. All switches are requested, yet numerical_opt=2 leaves out n.dat
    // unless an eqdsk file is read, and that file in turn leaves out p_iso.dat and b0.dat. With
    // numerical=F the switches count for nothing, while bc_type -8 still loads psioftheta.dat.
    const struct {
        bool eqdsk;
        const char* numerical;
        int numerical_opt;
        int bc_type;
        std::vector<double> tables;
    } cases[] = {
        {false, "T", 1, 5, {1, 2, 3, 4, 2.5, 6, 7, 8, 0, 0}},
        {false, "T", 1, 34, {1, 2, 3, 4, 2.5, 6, 7, 0, 0, 10}},
        {false, "T", 2, 5, {0, 2, 3, 4, 2.5, 6, 7, 8, 0, 0}},
        {true, "T", 2, 21, {1, 0, 3, 4, 0, 6, 7, 0, 0, 10}},
        {false, "F", 0, 21, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {true, "F", 0, -8, {0, 0, 0, 0, 0, 0, 0, 0, 9, 0}},
    };
    for (const auto& c : cases) {
        const Settings s = read({
            {"which", c.eqdsk ? kEqdsk : ""},
            {"constants", concat("rmajor=2 grid_type=-13 numerical=", c.numerical)},
            {"numerical", concat("numerical_opt=", c.numerical_opt, kAllSwitches)},
            {"solver", concat("bc_type=", c.bc_type)},
        });
        EXPECT_EQ(tables_in_use(s), c.tables);
        EXPECT_THAT(s.dx_ext, ElementsAre(3, 0.4, 0.6));
        EXPECT_THAT(s.dz_ext, ElementsAre(3, 0.5, 0.5));
    }
}

TEST_F(ReadSettings, RecordsWhatATableHolds) {
    EXPECT_FALSE(read_tables("numerical_n=T").d_tf_num);
    EXPECT_TRUE(read_tables("numerical_n=T", "eq_type=10").d_tf_num);
    EXPECT_FALSE(read_tables("numerical_omega=T").numerical_mphi);
    const Settings mach = read_tables("numerical_omega=T omega_option=1");
    EXPECT_TRUE(mach.numerical_mphi && !mach.numerical_omega);
}

TEST_F(ReadSettings, BothReadersNormaliseTheMachTable) {
    // The rows -0.3 and 0.3 are equal in size, and the amplitude keeps the sign of the first. With
    // broot 1 it is the value of the first row, 0.1, and not the extreme. Without numerical_mtheta
    // the amplitude stays 0, although the file is there.
    write_text("mtheta.dat", "0 0.1\n0.2 -0.3\n0.4 0.3\n0.6 0\n1 0\n");
    for (const char* option : {"numerical_opt=1", "numerical_opt=2"}) {
        for (const auto& [broot, amplitude] : {std::pair{0, -0.3}, {5, -0.3}, {1, 0.1}}) {
            const Settings s =
                read_tables(concat(option, " numerical_mtheta=T"), concat("broot=", broot));
            EXPECT_EQ(s.mach_theta_num, amplitude);
            EXPECT_EQ(s.mach_theta_max_initial, amplitude);
        }
        EXPECT_EQ(read_tables(option).mach_theta_max_initial, 0.0);
    }
}

TEST_F(ReadSettings, ChecksTheLengthAndRangeOfItsTables) {
    // The ends of n.dat may miss 0 and 1 by 1e-6 but not by 0.01, whereas p_i.dat may start at
    // 0.02. From -1 to 1 the third of five rows lies at 0, where square gives no density. With
    // numerical_opt=2 the first five rows of b0.dat count: of nine rows from 0 to 1 the fifth is
    // at 0.5, which is too short once numerical_f uses the table.
    const struct {
        const char* file;
        double first, last;
        int rows;
        const char* switches;
        const char* message;
    } cases[] = {
        {"n.dat", 0.01, 1, 5, "numerical_n=T", "n.dat:1: the first column runs from 0.01"},
        {"n.dat", 0, 0.99, 5, "numerical_n=T", "n.dat:5: the first column runs"},
        {"n.dat", 1e-6, 0.999999, 5, "numerical_n=T", "no stop"},
        {"n.dat", -1, 1, 5, "numerical_n=T", "n.dat:3: the density is 0.0 and must be positive"},
        {"p_i.dat", 0.02, 1, 5, "numerical_p_i=T", "no stop"},
        {"b0.dat", 0, 1, 4, "numerical_opt=2", "b0.dat:4: the table ends after 4 rows; 5 are"},
        {"b0.dat", 0, 1, 9, "numerical_opt=2", "no stop"},
        {"b0.dat", 0, 1, 9, "numerical_opt=2 numerical_f=T", "b0.dat:5: the first column runs"},
        {"n.dat", 0, 1, 5, "numerical_opt=0", "error in numerical_opt"},
    };
    for (const auto& c : cases) {
        write_table(c.file, c.first, c.last, c.rows, square);
        EXPECT_THAT(stop_text([&] { read_tables(c.switches); }), HasSubstr(c.message));
    }
    // This table is 2 pi long but ends at pi, so its last row is the one named.
    write_table("psioftheta.dat", -kPi, kPi, 5, square);
    EXPECT_THAT(stop_text([&] {
                    read({{"solver", "bc_type=8"}});
                }),
                HasSubstr("psioftheta.dat:5:"));
    write_text("input_zgrid.dat", "3\n0.5\n");
    EXPECT_THAT(stop_text([&] {
                    read({{"constants", "grid_type=3"}});
                }),
                HasSubstr("input_zgrid.dat:2:"));
}

TEST_F(ReadSettings, WarnsOfCombinationsThatAreNotSupported) {
    const auto bc_type_for = [&](int bc_type, int tri_type, const char* which = "") {
        return code(read({{"which", which},
                          {"triangularity", concat("tri_type=", tri_type)},
                          {"solver", concat("bc_type=", bc_type)}})
                        .bc_type);
    };
    EXPECT_EQ(bc_type_for(2, 2), 2);
    EXPECT_EQ(bc_type_for(4, 18), 4);
    EXPECT_EQ(bc_type_for(7, 13), 7);
    EXPECT_EQ(bc_type_for(7, -1), 7);
    EXPECT_EQ(bc_type_for(4, 2, kEqdsk), 4);
    // out keeps everything printed during the test, so the accepted pairs have to come before the
    // ones that warn.
    EXPECT_EQ(out.str(), "");

    EXPECT_EQ(bc_type_for(8, 13), 1);
    read({{"constants", "eq_type=2"}});
    EXPECT_EQ(out.str(),
              "warning, option not yet implemented for\nbc_type = 8 and tri_type = 13\n"
              "bc_type changed to 1\nerror in eq_type :   2\n");
}

}  // namespace
}  // namespace nuva::test
