// Reading and writing files in the working directory. Every failure is a Stop that names the file.
#pragma once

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

    /// Text. A number in it that is not finite ends the run, for no result may hold one.
    void write(std::string_view bytes);
    /// Bytes that are not text, such as binary records.
    void write_binary(std::string_view bytes);

    /// One free-format line.
    template <class... Items>
    void print(const Items&... items) {
        write(free_format(items...) + '\n');
    }

    /// One line of numbers in a fixed form, with `gap` between them.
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
    [[noreturn]] void fail() const;
    [[noreturn]] void fail_non_finite(std::string_view bytes, std::size_t at);

    std::string name_;
    std::string draft_;  ///< the file being written, which a log has under its own name
    Completion completion_ = Completion::rename;
    std::string row_;
    std::unique_ptr<std::FILE, Closer> file_;
};

/// Files that replace their old versions together, and only once all of them have been written:
/// their closed drafts wait for `commit`, which renames them in the order they were opened. A
/// draft that is already there may be left by a replacement that was cut short, to show that the
/// files do not match: it stays, whatever fails, until this replacement is complete.
class FileReplacement {
  public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    /// Removes the drafts that were not committed, except those that it found.
    ~FileReplacement();

    /// Opens the draft that `commit` will rename to `name`.
    OutputFile open(const std::string& name);
    void commit();

  private:
    struct Draft {
        std::string name;
        bool found = false;  ///< there before it was opened
    };
    std::vector<Draft> drafts_;
};

/// The name of the draft that replaces `name` when it is complete.
std::string draft_of(const std::string& name);

}  // namespace nuva
