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

/// A file being written from its start. It is only known to be complete once `close` has returned.
class OutputFile {
  public:
    explicit OutputFile(std::string name);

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
    void close();

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    [[noreturn]] void fail() const;
    [[noreturn]] void fail_non_finite(std::string_view bytes, std::size_t at) const;

    std::string name_;
    std::string row_;
    std::size_t lines_ = 0;  ///< lines ended so far
    std::unique_ptr<std::FILE, Closer> file_;
};

/// Files that replace their old versions together, and only once all of them have been written.
class FileReplacement {
  public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    /// Removes the drafts that were not committed.
    ~FileReplacement();

    /// Opens the draft that `commit` will rename to `name`.
    OutputFile open(const std::string& name);
    void commit();

  private:
    std::vector<std::string> names_;
};

}  // namespace nuva
