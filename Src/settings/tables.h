// Text files of numbers, one row to a line, and the splines through them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numerics/bspline.h"

namespace nuva {

/// The numbers of a file as `table[column][row]`, both counted from 0.
using Columns = std::vector<std::vector<double>>;

/// The first `columns` numbers of every line that is not blank, separated by blanks or commas. A
/// last line with too few numbers is dropped. `file` names the text in a Stop.
Columns parse_columns(std::string_view text, const std::string& file, int columns);
Columns read_columns(const std::string& file, int columns);

/// The spline through a file of two columns. Too few rows, or a first column that does not
/// increase, are a Stop that names the file and the line.
BSpline read_table(const std::string& file, int order);

/// Columns that remember where they came from.
struct Table {
    std::string file;
    Columns columns;
    std::vector<std::size_t> lines;  ///< the line of each row
};

/// As `read_columns`. Given `rows`, the file must hold that many and is read no further.
Table read_rows(const std::string& file, int columns, std::optional<std::size_t> rows = {});

/// The spline of the last column over the first, with the checks of `read_table`.
BSpline fit_table(const Table& table, int order);

/// The lines with which a spline fit turns away `points` points, fewer than its order: the report
/// for a Stop that knows better than the fit what to change.
std::vector<std::string> too_few_points(int points, int order);

}  // namespace nuva
