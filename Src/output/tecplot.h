// The frame of the plot files: Tecplot's point format, three header lines and one row per point.
#pragma once

#include <string>
#include <string_view>

#include "base/files.h"

namespace nuva {

inline constexpr std::string_view kSolutionTitle = R"(TITLE="solution of GS equation with flow")";

/// Opens a plot file of `rows` points along a line and writes its header.
inline OutputFile open_line_plot(const std::string& name, std::string_view title,
                                 std::string_view variables, std::integral auto rows) {
    OutputFile file(name);
    file.print(title);
    file.print(variables);
    file.print("ZONE I=", rows, ",F=Point");
    return file;
}

}  // namespace nuva
