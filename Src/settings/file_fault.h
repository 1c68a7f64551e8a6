// The form in which every reader says where an input file is wrong.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/number_form.h"
#include "base/stop.h"

namespace nuva {

/// "file:line: what"
inline Stop file_fault(std::string_view file, std::size_t line, std::string_view what,
                       std::vector<std::string> report = {}) {
    return Stop(concat(file, ":", line, ": ", what), std::move(report));
}

constexpr bool is_control(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; }

/// A piece of a file in quotes, short and printable enough for a one-line message.
inline std::string excerpt(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string shown;
    for (const char c : text.substr(0, kLongest)) shown += is_control(c) ? '?' : c;
    return concat("\"", shown, text.size() > kLongest ? "...\"" : "\"");
}

}  // namespace nuva
