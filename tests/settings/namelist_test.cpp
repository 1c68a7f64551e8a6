/*
 * Reads short texts with the namelist reader and checks either the values stored or the message of
 * the stop. parse binds one variable of each kind to a key of group g, so accepted and refused
 * texts take the same path. For a refused text, stop_text yields the message, of which a fragment
 * with line, group or key is compared.
 */
#include "settings/namelist.h"

#include "support/sandbox.h"

namespace nuva::test {
namespace {

using Row = std::array<double, 4>;

// No text below assigns -1 or 9, so a number still at its default shows a key or element that the
// reader skipped.
struct Values {
    int n = -1;
    double x = -1.0;
    bool t = false;
    std::string name;
    Row row{9, 9, 9, 9};
};

Values parse(std::string_view text) {
    Values v;
    NamelistReader(text, "in")
        .read_group("g", {{"n", v.n}, {"x", v.x}, {"t", v.t}, {"name", v.name}, {"row", v.row}});
    return v;
}

TEST(Namelist, TakesWhatHandWrittenFilesHold) {
    // Neither the &g behind the exclamation mark nor &good may count as group g, or n would be 1
    // or 2. The slash in the comment after +3 must not close the group, or x would stay -1.
    const Values v = parse(
        "It's a title\r\n! &g n=1 /\r\n&good n=2 /\r\n"
        " &G\tN = +3, ! don't / stop\r\n X\r\n=1.5D-3 t=T name=\"a/b ! 'c' \"\"d\"\"\"\r\n&End");
    EXPECT_EQ(v.n, 3);
    EXPECT_EQ(v.x, 1.5e-3);
    EXPECT_TRUE(v.t);
    EXPECT_EQ(v.name, "a/b ! 'c' \"d\"");

    EXPECT_EQ(parse("&g x=2/").x, 2.0);
    EXPECT_EQ(parse("&g n=, x= /").n, -1);
    EXPECT_EQ(parse("&g name='it''s'/").name, "it's");
    for (const char* yes : {"t", ".t.", ".TRUE."})
        EXPECT_TRUE(parse(concat("&g t=", yes, " t=/")).t);
    EXPECT_FALSE(parse("&g t=t t=.false. /").t);
}

TEST(Namelist, FillsArrays) {
    // A comma without a value skips an element: ", 1,, 2" leaves elements 1 and 3 at 9. The two
    // empty repeats add up to 4000000000, more than a 32-bit int holds, and must still change
    // nothing.
    const std::pair<const char*, Row> cases[] = {
        {"row = 1, 2\n 3", {1, 2, 3, 9}},
        {"row = , 1,, 2,,,", {9, 1, 9, 2}},
        {"row = 1,\n 2*5 n=1", {1, 5, 5, 9}},
        {"row = 2*, 7", {9, 9, 7, 9}},
        {"row( 3 ) = 1 2, row(1)=4", {4, 9, 1, 2}},
        {"row = 1 2000000000* 2000000000*", {1, 9, 9, 9}},
    };
    for (const auto& [items, row] : cases)
        EXPECT_EQ(parse(concat("&g ", items, "/")).row, row) << items;
}

TEST(Namelist, SaysWhereAndWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"&h /", "in:1: group &g: not found"},
        {"&g\n n=1\n", "in:3: group &g: the slash"},
        {"&g n=1\n&h /", "in:2: group &g: the slash"},
        {"&g n=1\n\n m=2 /", "in:3: group &g: unknown key \"m\""},
        {"&g = 2 /", "in:1: group &g: a key must come before"},
        {"&g n 2 /", "key n: an equals sign"},
        {"&g\n n=1.0\n/", "in:2: group &g, key n: \"1.0\" is not a 32-bit integer"},
        {"&g n=99999999999 /", "key n: \"99999999999\" is not"},
        {"&g n='1' /", "key n: \"1\" is not"},
        {"&g x=NaN /", "key x: \"NaN\" is not a finite"},
        {"&g x=1e999 /", "key x: \"1e999\" is not a finite"},
        {"&g x=5./3. n=1 /", "key x: a slash closes the group"},
        {"&g x=1,5 /", "key x: no room for \"5\""},
        {"&g t=1 /", "key t: \"1\" is not .true."},
        {"&g name=abc /", "key name: \"abc\" is not a text in quotes"},
        {"&g\n name='abc\n t='' /", "in:2: group &g, key name: the quote is not closed"},
        {"&g n(1)=1 /", "key n: is not an array"},
        {"&g row(0)=1 /", "key row: the index \"0\""},
        {"&g row(5)=1 /", "key row: the index \"5\""},
        {"&g row(2=1 /", "key row: the bracket"},
        {"&g row(4)=1 2 /", "key row: no room for \"2\""},
        {"&g row=2000000000*1 /", "key row: no room"},
        {"&g row=0*1 /", "key row: \"0\" is not a usable repeat count"},
    };
    for (const auto& row : cases) {
        EXPECT_THAT(stop_text([&] { parse(row.first); }), HasSubstr(row.second));
    }
}

}  // namespace
}  // namespace nuva::test
