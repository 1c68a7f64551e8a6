/*
 * Tests parse_columns on plain text and read_table on files in the sandbox, both for the values
 * they give and for the line they name when they refuse.
 */
#include "settings/tables.h"

#include "base/constants.h"
#include "support/sandbox.h"

namespace nuva::test {
namespace {

using Tables = Sandbox;

TEST_F(Tables, TakeFreeFormatAndDropAnIncompleteLastLine) {
    // The lone 4 is dropped because no further number follows it; a short line in the middle of a
    // table is an error, as the cases below show.
    EXPECT_EQ(parse_columns("0, 1.d0\r\n\r\n\t2 3D-1 7 words\n4\n\n", "t", 2),
              (Columns{{0, 2}, {1, 0.3}}));
    EXPECT_EQ(parse_columns("", "t", 2), Columns(2));
}

TEST_F(Tables, AreAsLongAsTheirFile) {
    // A cubic fit reproduces cube up to rounding, hence the tight bound.
    write_table("t.dat", 0.0, 1.0, 6000, cube);
    EXPECT_NEAR(read_table("t.dat", 4).dbsval(0.99), cube(0.99), 1e-12);
}

TEST_F(Tables, SayWhereTheyAreWrong) {
    EXPECT_THAT(stop_text([] { read_table("t.dat", 3); }), HasSubstr("t.dat: cannot be read"));
    const std::pair<const char*, const char*> cases[] = {
        {"0 1\n\n1 x\n", "t.dat:3: \"x\" is not a finite number"},
        {"0 1\n1\n2 3\n", "t.dat:2: every line needs 2 numbers"},
        {"", "t.dat:1: the table ends after 0 rows"},
        {"0 1\n1 2\n", "is given.\nt.dat:2: the table ends after 2 rows; 3 are needed"},
        {"0 1\n\n2 2\n1 3\n", "t.dat:4: the first column must increase"},
        {"0 1\n1 2\n1 3\n2 4\n", "t.dat:3: the first column must increase"},
    };
    for (const auto& [text, message] : cases) {
        write_text("t.dat", text);
        EXPECT_THAT(stop_text([] { read_table("t.dat", 3); }), HasSubstr(message));
    }
}

}  // namespace
}  // namespace nuva::test
