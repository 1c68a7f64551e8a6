// Reading and writing files in the working directory. Every failure is a Stop that names the file.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_form.h"

namespace nuva {

/// All bytes of a regular file.
std::string read_file(const std::string& name);

/// The lines of a text without their ends, which may be LF or CRLF.
std::vector<std::string_view> split_lines(std::string_view text);

/// The precision in which a file holds its numbers.
enum class Precision { full, single };

/// A value of a file as the line that turns it away names it.
struct Quantity {
    std::string name;  ///< the field, and where in it the value lies
    std::string cure;  ///< what to change, where the writer knows better than "the input"
};

/// The quantity of `field` at the grid point (i, j).
Quantity at_point(std::string_view field, int i, int j);

/// A file being written from its start, as a draft "<name>.new" beside it. `close` renames the
/// complete draft over the old file, so that a run that fails, however it fails, leaves every old
/// file whole; a draft that was never closed is removed.
class OutputFile {
  public:
    explicit OutputFile(std::string name);
    /// A log, written under its own name from the moment it is opened, which empties it. Once
    /// flushed, what it holds can be watched, and it stays there however the run ends.
    static OutputFile log(std::string name);
    OutputFile(OutputFile&&) noexcept = default;
    OutputFile& operator=(OutputFile&&) = delete;
    ~OutputFile();

    /// Text, whose numbers have been `checked`.
    void write(std::string_view bytes);
    /// Bytes that are not text, such as binary records.
    void write_binary(std::string_view bytes);

    /// `value` as this file holds it. No result may hold a number that is not finite, nor a file
    /// of single precision one beyond its range: such a value ends the run with a line that names
    /// the file and `quantity()`, which is called only then.
    template <class Describe>
    double checked(double value, Precision precision, Describe&& quantity) const {
        const double held =
            precision == Precision::single ? static_cast<double>(static_cast<float>(value)) : value;
        if (!std::isfinite(held)) [[unlikely]] {
            refuse(value, quantity());
        }
        return held;
    }

    /// The quantity "item k of line l" for a number that follows `row` on the line being written.
    Quantity item_after(std::string_view row);

    /// One free-format line, its numbers `checked`.
    template <class... Items>
    void print(const Items&... items) {
        row_.clear();
        [[maybe_unused]] std::string_view separator;
        ((row_ += separator, append_item(items), separator = " "), ...);
        row_ += '\n';
        write(row_);
    }

    /// One line of `checked` numbers in a fixed form, with `gap` between them.
    void print_row(const NumberForm& form, std::initializer_list<double> values,
                   std::string_view gap = "   ");

    /// Hands what was written so far to the system, so that the file can be watched.
    void flush();
    /// Completes the draft and puts it in the place of the old file; a log is only closed.
    void close();

  private:
    friend class FileReplacement;
    /// `keep_found_draft` waits like `keep_draft`, and a failure leaves the draft too, for it
    /// replaced one that was there before. `in_place` writes a log under its own name.
    enum class Completion { rename, keep_draft, keep_found_draft, in_place };
    OutputFile(std::string name, Completion completion);

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void remove_unfinished_draft() const;
    template <class Item>
    void append_item(const Item& item) {
        if constexpr (std::floating_point<Item>) {
            const double held = checked(item, Precision::full, [&] { return item_after(row_); });
            row_ += to_text(static_cast<Item>(held));
        } else {
            row_ += to_text(item);
        }
    }

    [[noreturn]] void fail() const;
    [[noreturn, gnu::noinline]] void refuse(double value, const Quantity& quantity) const;

    std::string name_;
    std::string draft_;  ///< the file being written, which a log has under its own name
    Completion completion_ = Completion::rename;
    std::string row_;
    std::unique_ptr<std::FILE, Closer> file_;
};

/// Files that replace their old versions together, and only once all of them have been written:
/// their closed drafts wait for `commit`, which renames them in the order they were opened, those
/// opened by `open_last` after all the others. A draft that is already there may be left by a
/// replacement that was cut short, to show that the files do not match: it stays, whatever fails,
/// until this replacement is complete.
class FileReplacement {
  public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    /// Removes the drafts that were not committed, except those that it found.
    ~FileReplacement();

    /// Opens the draft that `commit` will rename to `name`.
    OutputFile open(const std::string& name);
    /// The same for a file that `commit` renames only once all the others are in place, such as
    /// one that the run read, which a failure among them must leave as it was.
    OutputFile open_last(const std::string& name);
    void commit();

  private:
    struct Draft {
        std::string name;
        bool found = false;  ///< there before it was opened
        bool last = false;   ///< opened by `open_last`
    };
    OutputFile open_draft(const std::string& name, bool last);
    std::vector<Draft> drafts_;
};

/// The name of the draft that replaces `name` when it is complete.
std::string draft_of(const std::string& name);

}  // namespace nuva
