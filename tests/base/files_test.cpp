/*
 * Checks that output files appear under their name only when complete, that logs are written in
 * place, that numbers which cannot be stored are refused with a message naming them, and that a
 * set of files is replaced together. Ordinary output goes to a draft, the name with `.new` added,
 * which closing or a commit renames. Failures are provoked by real means: links to /dev/full, a
 * limit on file size, and directories standing where a file should go.
 */
#include "base/files.h"

#include <functional>
#include <limits>

#include "support/file_size_limit.h"
#include "support/sandbox.h"

namespace nuva::test {
namespace {

using Files = Sandbox;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST_F(Files, AFailedReadOrWriteNamesTheFile) {
    std::filesystem::create_directory("folder");
    // On Linux every write to /dev/full fails for lack of space. The link sits at the draft's
    // name, because that is where the output really goes.
    std::filesystem::create_symlink("/dev/full", "full.dat.new");
    EXPECT_THAT(stop_text([] { read_file("absent.dat"); }), HasSubstr("absent.dat"));
    EXPECT_THAT(stop_text([] { read_file("folder"); }), HasSubstr("folder"));
    EXPECT_THAT(stop_text([] { OutputFile("folder").close(); }), HasSubstr("folder"));
    EXPECT_THAT(stop_text([] {
                    OutputFile file("full.dat");
                    file.print("lost");
                    file.close();
                }),
                HasSubstr("full.dat.new: cannot be written"));
}

TEST_F(Files, AFileIsReplacedOnlyOnceItIsComplete) {
    write_text("result.dat", "old");
    {
        // 1000 bytes cannot fit under the limit of 100. The limit ends with the block, so the
        // later writes are not affected.
        const FileSizeLimit limit(100);
        EXPECT_THAT(stop_text([] {
                        OutputFile file("result.dat");
                        file.write(std::string(1000, 'x'));
                        file.close();
                    }),
                    HasSubstr("result.dat.new: cannot be written"));
    }
    EXPECT_EQ(read_file("result.dat"), "old");

    {
        // Destroyed without `close`, so the draft must not take the place of the result.
        OutputFile unfinished("result.dat");
        unfinished.print("half");
    }
    EXPECT_EQ(read_file("result.dat"), "old");

    OutputFile file("result.dat");
    file.print("new");
    EXPECT_EQ(read_file("result.dat"), "old");
    file.close();
    EXPECT_EQ(read_file("result.dat"), "new\n");
    EXPECT_FALSE(std::filesystem::exists("result.dat.new"));
}

TEST_F(Files, ALogIsWrittenUnderItsOwnNameAndKeptHoweverTheRunEnds) {
    write_text("run.log", "an earlier run\n");
    {
        // Opening a log empties the old one at once, and there is no draft to fall back on.
        OutputFile log = OutputFile::log("run.log");
        EXPECT_EQ(read_file("run.log"), "");
        log.print(1, 0.5);
        log.flush();
        EXPECT_EQ(read_file("run.log"), "1 0.5\n");
        // Neither flushed nor closed, so this line reaches the file only when the log is
        // destroyed.
        log.print(2, 0.25);
    }
    EXPECT_EQ(read_file("run.log"), "1 0.5\n2 0.25\n") << "a stopped run never closes it";
    EXPECT_FALSE(std::filesystem::exists("run.log.new"));

    std::filesystem::create_symlink("/dev/full", "full.log");
    EXPECT_THAT(stop_text([] {
                    OutputFile log = OutputFile::log("full.log");
                    log.print("lost");
                    log.close();
                }),
                HasSubstr("full.log: cannot be written"));
}

TEST_F(Files, ANumberThatIsNotFiniteIsNeverWritten) {
    const std::pair<std::function<void(OutputFile&)>, const char*> cases[] = {
        {[](OutputFile& file) { file.print(1.0, kNaN); }, "t.dat: item 2 of line 2 would be NaN"},
        {[](OutputFile& file) {
             file.print_row(exponent_form(10, 2), {1.0, -kInfinity, 2.0});
         },
         "t.dat: item 2 of line 2 would be -Infinity"},
        {[](OutputFile& file) {
             file.write("x\n");
             file.print("y =", static_cast<float>(kInfinity));
         },
         "t.dat: item 3 of line 3, after \"y =\", would be Infinity"},
    };
    for (const auto& [write, message] : cases) {
        EXPECT_THAT(stop_text([&] {
                        OutputFile file("t.dat");
                        file.print("TITLE");
                        write(file);
                    }),
                    HasSubstr(message));
    }
    // Text is no number, whatever its words.
    OutputFile file("words.dat");
    file.write("NaN Infinity\n");
    file.print("NaN", 0.1F, 0.1);
    file.close();
    EXPECT_EQ(read_file("words.dat"), "NaN Infinity\nNaN 0.1 0.1\n");
}

TEST_F(Files, AFileOfSinglePrecisionHoldsOnlyNumbersInItsRange) {
    OutputFile file("single.dat");
    const auto rho = [] { return Quantity{"rho at the point (3, 2)", ""}; };
    // A float reaches about 3.4e38, so -3e38 passes and -1e39 does not. What passes comes back
    // rounded to single precision; at full precision 1e300 is left as it is.
    EXPECT_EQ(file.checked(0.1, Precision::single, rho), static_cast<double>(0.1F));
    EXPECT_EQ(file.checked(-3e38, Precision::single, rho), static_cast<double>(-3e38F));
    EXPECT_EQ(file.checked(1e300, Precision::full, rho), 1e300);
    EXPECT_THAT(
        stop_text([&] { file.checked(-1e39, Precision::single, rho); }),
        HasSubstr("single.dat: rho at the point (3, 2) would be -1e+39, beyond the range of "
                  "the single precision in which this file is written: the scales"));
    EXPECT_THAT(
        stop_text([&] {
            file.checked(kNaN, Precision::single, [] { return Quantity{"psi", "lower alpha"}; });
        }),
        testing::EndsWith("single.dat: psi would be NaN: lower alpha"));
}

TEST_F(Files, AReplacementIsAllOrNothing) {
    const auto replace_both = [] {
        FileReplacement files;
        for (const char* name : {"a", "b"}) {
            OutputFile file = files.open(name);
            file.write("new");
            file.close();
        }
        files.commit();
    };
    write_text("a", "old");
    // The draft of `a` is already complete when `b` fails, yet nothing has been renamed, so `a`
    // keeps its old text and its draft is cleared away.
    std::filesystem::create_symlink("/dev/full", "b.new");
    EXPECT_THROW(replace_both(), Stop);
    EXPECT_EQ(read_file("a"), "old");
    EXPECT_FALSE(std::filesystem::exists("a.new"));
    // The draft that was there already stays.
    EXPECT_TRUE(std::filesystem::is_symlink("b.new"));
    std::filesystem::remove("b.new");

    replace_both();
    EXPECT_EQ(read_file("a") + read_file("b"), "newnew");

    // A set replaced in part keeps the drafts that were not renamed, which tell that it is mixed.
    // A file opened to be renamed last, as one that the run read is, waits for all the others.
    const auto replace_in_part = [](const std::string& in_the_way) {
        FileReplacement files;
        for (const char* name : {"read", "a", "b", "c"}) {
            OutputFile file =
                name == std::string_view("read") ? files.open_last(name) : files.open(name);
            file.write("newer");
            file.close();
        }
        // A rename cannot replace a directory that is not empty. It is put there after the drafts
        // are closed, so it is the commit that fails.
        std::filesystem::remove(in_the_way);
        std::filesystem::create_directories(in_the_way + "/full");
        EXPECT_THROW(files.commit(), Stop);
    };
    write_text("read", "old");
    // `a` is renamed, `b` fails, and `c` and `read` are not reached, although `read` was opened
    // first.
    replace_in_part("b");
    EXPECT_EQ(read_file("a") + read_file("read"), "newerold");
    // Removal returns true only for something that existed, so this both checks the drafts and
    // clears them for the next round.
    for (const char* name : {"b", "c", "read"}) {
        EXPECT_TRUE(std::filesystem::remove(draft_of(name))) << name;
    }
    // A failure at that last rename leaves the others replaced and its draft beside it.
    std::filesystem::remove_all("b");
    replace_in_part("read");
    EXPECT_EQ(read_file("a") + read_file("b") + read_file("c"), "newernewernewer");
    EXPECT_TRUE(std::filesystem::exists("read.new"));
}

TEST_F(Files, AFailedReplacementKeepsTheMarkOfOneThatWasCutShort) {
    using Failure = void (*)(OutputFile & last);
    // `fail` acts on the last file before it is closed, when the drafts of `a` and `b` are
    // complete.
    const auto replace_all = [](Failure fail) {
        FileReplacement files;
        for (const char* name : {"a", "b", "c"}) {
            OutputFile file = files.open(name);
            file.write("newer");
            if (name == std::string_view("c")) fail(file);
            file.close();
        }
        files.commit();
    };
    const std::pair<const char*, Failure> failures[] = {
        {"at the first rename",
         [](OutputFile&) {
             std::filesystem::remove("a");
             std::filesystem::create_directories("a/full");
         }},
        {"on a full disk",
         [](OutputFile& last) {
             const FileSizeLimit limit(2);
             last.close();
         }},
        {"before the end", [](OutputFile&) { throw Stop("stopped"); }},
    };
    for (const auto& [failure, fail] : failures) {
        for (const char* name : {"b", "c"}) write_text(name, "old");
        // The draft of the last file tells that an earlier replacement of the set ended half way.
        write_text("c.new", "mark");
        EXPECT_THROW(replace_all(fail), Stop) << failure;
        // This run used the same draft name, so the failure must not clean it up as it does the
        // drafts of `a` and `b`.
        EXPECT_TRUE(std::filesystem::exists("c.new")) << failure;
        EXPECT_FALSE(std::filesystem::exists("a.new") || std::filesystem::exists("b.new"))
            << failure;
        EXPECT_EQ(read_file("b") + read_file("c"), "oldold") << failure;
        std::filesystem::remove_all("a");
    }
    // A replacement that succeeds takes the mark away, since the set is whole again.
    replace_all([](OutputFile&) {});
    EXPECT_FALSE(std::filesystem::exists("c.new"));
    EXPECT_EQ(read_file("c"), "newer");
}

// The prompt goes to the error stream. Reading more than one line would swallow input meant for a
// later read.
TEST_F(Files, APauseTakesOneLineFromTheKeyboard) {
    std::istringstream keyboard("first\nsecond\n");
    Console(out, err, &keyboard).pause("look");
    std::string rest;
    keyboard >> rest;
    EXPECT_EQ(rest, "second");
    EXPECT_THAT(err.str(), HasSubstr("look"));
}

}  // namespace
}  // namespace nuva::test
