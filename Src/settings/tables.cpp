/*
 * Parses text tables into columns and fits splines through them. All reading goes through
 * parse_rows, which keeps the line number of each row so that later checks can still point into
 * the file. Fitting checks the row count and the order of the abscissae before it calls
 * interp_setup, and adds that routine's own report to the more specific message.
 */
#include "settings/tables.h"

#include <algorithm>
#include <functional>

#include "base/files.h"
#include "settings/file_fault.h"

namespace nuva {
namespace {

constexpr std::string_view kSeparators = " \t\r,";

/// The numbers at the start of a line, `most` at most.
std::vector<double> parse_row(std::string_view text, std::size_t most, const std::string& file,
                              std::size_t line) {
    std::vector<double> row;
    // Text after the last wanted number is never parsed: with `most` 2, "0.1, 5 note" gives 0.1
    // and 5.
    while (row.size() < most) {
        const std::size_t start = text.find_first_not_of(kSeparators);
        if (start == std::string_view::npos) break;
        // On the last word the inner find returns npos, and substr cuts the oversized length at
        // the end of the text.
        const std::string_view word =
            text.substr(start, text.find_first_of(kSeparators, start) - start);
        const std::optional<double> number = parse_real(word);
        if (!number) throw file_fault(file, line, concat(excerpt(word), " is not a finite number"));
        row.push_back(*number);
        text.remove_prefix(start + word.size());
    }
    return row;
}

Table parse_rows(std::string_view text, const std::string& file, int columns,
                 std::optional<std::size_t> rows) {
    const auto width = static_cast<std::size_t>(columns);
    Table table{file, Columns(width), {}};
    std::size_t line = 0;
    std::size_t short_line = 0;  // a fault only once another row follows it
    for (const std::string_view record : split_lines(text)) {
        // Without `rows` this comparison is always false. With it, the lines after the last wanted
        // row are not parsed, so they may hold anything.
        if (table.lines.size() == rows) break;
        // Blank lines are counted too, which keeps the reported numbers equal to those in the
        // file.
        const std::vector<double> row = parse_row(record, width, file, ++line);
        if (row.empty()) continue;
        if (short_line != 0) {
            throw file_fault(file, short_line, concat("every line needs ", columns, " numbers"));
        }
        if (row.size() < width) {
            short_line = line;
            continue;
        }
        for (std::size_t c = 0; c < width; ++c) table.columns[c].push_back(row[c]);
        table.lines.push_back(line);
    }
    return table;
}

/// What the fit itself says of these abscissae.
std::vector<std::string> fit_report(const std::vector<double>& abscissae, int order) {
    try {
        // The abscissae also serve as ordinates, since only the complaint is wanted and the spline
        // is discarded.
        interp_setup(abscissae, abscissae, order);
    } catch (const Stop& stop) {
        return stop.report();
    }
    return {};
}

Stop too_short(const Table& table, std::size_t needed, std::vector<std::string> report = {}) {
    return file_fault(
        table.file, table.lines.empty() ? 1 : table.lines.back(),
        concat("the table ends after ", table.lines.size(), " rows; ", needed, " are needed"),
        std::move(report));
}

}  // namespace

Columns parse_columns(std::string_view text, const std::string& file, int columns) {
    return parse_rows(text, file, columns, std::nullopt).columns;
}

Columns read_columns(const std::string& file, int columns) {
    return parse_columns(read_file(file), file, columns);
}

BSpline read_table(const std::string& file, int order) {
    return fit_table(read_rows(file, 2), order);
}

Table read_rows(const std::string& file, int columns, std::optional<std::size_t> rows) {
    Table table = parse_rows(read_file(file), file, columns, rows);
    if (rows && table.lines.size() < *rows) throw too_short(table, *rows);
    return table;
}

BSpline fit_table(const Table& table, int order) {
    const std::vector<double>& x = table.columns.front();
    if (std::ssize(x) < order) {
        throw too_short(table, static_cast<std::size_t>(order), fit_report(x, order));
    }
    // Equal neighbours fail as well. For 0, 0.5, 0.5 `before` points to index 1, so `row` is 2,
    // the repeated value.
    if (const auto before = std::ranges::adjacent_find(x, std::greater_equal<>());
        before != x.end()) {
        const auto row = static_cast<std::size_t>(before - x.begin()) + 1;
        throw file_fault(
            table.file, table.lines[row],
            concat("the first column must increase, but ", x[row], " follows ", *before),
            fit_report(x, order));
    }
    try {
        // Middle columns are ignored: of three, the third is fitted over the first.
        return interp_setup(x, table.columns.back(), order);
    } catch (const Stop& stop) {
        // The fit does not know the file, so its name is put in front and the report is kept.
        throw Stop(concat(table.file, ": ", stop.what()), stop.report());
    }
}

std::vector<std::string> too_few_points(int points, int order) {
    // The values may all be zero because only their number matters here. A negative count is taken
    // as 0, as the cast would make it huge.
    return fit_report(std::vector<double>(static_cast<std::size_t>(std::max(points, 0))), order);
}

}  // namespace nuva
