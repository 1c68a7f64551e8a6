#include "base/files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "base/stop.h"

namespace nuva {
namespace {

std::string last_error() { return std::generic_category().message(errno); }

std::string draft_of(const std::string& name) { return name + ".new"; }

}  // namespace

std::string read_file(const std::string& name) {
    // Asking for the size also turns away folders, pipes and devices.
    std::error_code error;
    const auto size = std::filesystem::file_size(name, error);
    if (error) throw Stop(concat(name, ": cannot be read: ", error.message()));

    std::string bytes(size, '\0');
    std::ifstream file(name, std::ios::binary);
    if (!file.read(bytes.data(), std::ssize(bytes))) {
        throw Stop(concat(name, ": cannot be read: ", last_error()));
    }
    return bytes;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

OutputFile::OutputFile(std::string name)
    : name_(std::move(name)), file_(std::fopen(name_.c_str(), "wb")) {
    if (!file_) fail();
}

void OutputFile::write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) fail();
}

void OutputFile::print_row(const NumberForm& form, std::initializer_list<double> values,
                           std::string_view gap) {
    row_.clear();
    for (const double value : values) {
        if (!row_.empty()) row_ += gap;
        form.append(row_, value);
    }
    row_ += '\n';
    write(row_);
}

void OutputFile::flush() {
    if (std::fflush(file_.get()) != 0) fail();
}

void OutputFile::close() {
    if (std::fclose(file_.release()) != 0) fail();
}

void OutputFile::fail() const { throw Stop(concat(name_, ": cannot be written: ", last_error())); }

FileReplacement::~FileReplacement() {
    std::error_code ignored;
    for (const std::string& name : names_) std::filesystem::remove(draft_of(name), ignored);
}

OutputFile FileReplacement::open(const std::string& name) {
    std::error_code ignored;
    if (std::filesystem::is_directory(name, ignored)) {
        throw Stop(concat(name, ": cannot be replaced: it is a folder"));
    }
    OutputFile draft(draft_of(name));
    names_.push_back(name);
    return draft;
}

void FileReplacement::commit() {
    for (const std::string& name : names_) {
        std::error_code error;
        std::filesystem::rename(draft_of(name), name, error);
        if (error) throw Stop(concat(name, ": cannot be replaced: ", error.message()));
    }
    names_.clear();
}

}  // namespace nuva
