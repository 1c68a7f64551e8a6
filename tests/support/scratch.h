// Working in a temporary folder: shared by the tests and the benchmark.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/stop.h"

namespace nuva::test {

/// While it lives, the working directory is an empty temporary folder.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "nuva2-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("no temporary folder");
        folder_ = name;
        std::filesystem::current_path(folder_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::current_path(home_, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::filesystem::path home_ = std::filesystem::current_path();
    std::filesystem::path folder_;
};

inline void write_text(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

/// A restart file's records as a big-endian machine writes them: each of their three words
/// reversed.
inline std::string big_endian_records(std::string bytes) {
    constexpr std::size_t kRecord = 16;
    for (auto record = bytes.begin(); bytes.end() - record >= std::ptrdiff_t{kRecord};
         record += kRecord) {
        std::reverse(record, record + 4);
        std::reverse(record + 4, record + 12);
        std::reverse(record + 12, record + 16);
    }
    return bytes;
}

/// Writes `rows` samples (x, f(x)) from `first` to `last` as a table file.
template <class Function>
void write_table(const std::string& name, double first, double last, int rows, Function f) {
    std::string text;
    for (int k = 0; k < rows; ++k) {
        const double x = first + (last - first) * k / (rows - 1);
        text += free_format(x, f(x)) + '\n';
    }
    write_text(name, text);
}

/// The lines of a file that hold nothing but blank-separated numbers.
inline std::vector<std::vector<double>> numeric_rows(const std::string& name) {
    std::vector<std::vector<double>> rows;
    const std::string text = read_file(name);
    for (const std::string_view line : split_lines(text)) {
        std::istringstream words{std::string(line)};
        std::vector<double> row;
        bool numeric = true;
        for (std::string word; numeric && words >> word;) {
            const auto number = parse_real(word);
            numeric = number.has_value();
            if (number) row.push_back(*number);
        }
        if (numeric && !row.empty()) rows.push_back(row);
    }
    return rows;
}

/// All that the Stop thrown by `action` has to say, or "no stop".
template <class Action>
std::string stop_text(Action&& action) {
    try {
        action();
    } catch (const Stop& stop) {
        std::string text;
        for (const std::string& line : stop.report()) text += line + '\n';
        return text + stop.what();
    }
    return "no stop";
}

}  // namespace nuva::test
