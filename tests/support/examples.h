// Input files made from the examples by changing a few keys.
#pragma once

#include <map>
#include <string>

#include "settings/read_settings.h"
#include "support/scratch.h"

namespace nuva::test {

/// Input keys and the text of their values.
using Keys = std::map<std::string, std::string>;

/// The keys of both; `more` wins.
inline Keys operator+(const Keys& keys, Keys more) {
    more.insert(keys.begin(), keys.end());
    return more;
}

/// Replaces the key's line, or adds one at the end of the group that knows the key.
inline void set_key(std::string& input, const std::string& key, const std::string& value) {
    const std::string line = "\n  " + key + " = " + value;
    if (const std::size_t start = input.find("\n  " + key + " = "); start != std::string::npos) {
        input.replace(start, input.find('\n', start + 1) - start, line);
        return;
    }
    for (std::size_t end = input.find("\n/"); end != std::string::npos;
         end = input.find("\n/", end + 1)) {
        const std::string longer = std::string(input).insert(end, line);
        if (stop_text([&] { parse_settings(longer); }).find("unknown key") == std::string::npos) {
            input = longer;
            return;
        }
    }
    throw std::invalid_argument("no group has the key " + key);
}

/// Copies an example into the working directory and changes its keys.
inline void prepare(const std::string& example, const Keys& keys = {}) {
    std::filesystem::copy(std::filesystem::path(NUVA2_EXAMPLES) / example, ".",
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive);
    std::string input = read_file(kInputFile);
    for (const auto& [key, value] : keys) set_key(input, key, value);
    write_text(kInputFile, input);
}

}  // namespace nuva::test
