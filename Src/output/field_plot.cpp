/*
 * Turns fields on the grid into text files, one grid row of points at a time. In radial_plot the
 * name of a field decides whether files are written, and mask_of derives from it what shown_value
 * puts at points outside the plasma. Both public functions hand write_plot a callback for the
 * numbers, so the layout of a plot file stands in one place. Numbers taken from a field pass
 * through OutputFile::checked on their way out, while a masked point is a plain 0 and skips that
 * check.
 */
#include "output/field_plot.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/files.h"
#include "output/tecplot.h"

namespace nuva {
namespace {

constexpr NumberForm kPlotForm = exponent_form(12, 6);
constexpr NumberForm kCutForm = exponent_form(20, 14);
constexpr NumberForm kFullForm = exponent_form(26, 17);

// With `write_all` off, a name missing here makes radial_plot return before it opens a file.
constexpr auto kAlwaysWritten =
    std::to_array<std::string_view>({"psi", "psi_step", "residual_step"});
constexpr auto kNeverMasked = std::to_array<std::string_view>(
    {"psi", "psi_step", "residual_step", "psi_eqdsk1", "psi_eqdsk2", "psi_eqdsk3", "big_Psi_step",
     "psi_diff_step", "diff_error_step"});

bool is_among(const auto& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

/// The value of point (i, j) as `file` holds it.
double held_value(const OutputFile& file, std::string_view name, double value, Precision precision,
                  int i, int j) {
    return file.checked(value, precision, [&] { return at_point(name, i, j); });
}

/// Each coordinate is put into its number form once, and not once for every point. `value(file, i,
/// j)` is the number that the file receives at point (i, j).
template <class Abscissa, class Value>
void write_plot(const Grid& grid, std::string_view name, std::string_view variables,
                const NumberForm& form, Abscissa&& abscissa, Value&& value) {
    OutputFile file(concat(name, ".plt"));
    file.print(kSolutionTitle);
    file.print(variables);
    file.print("ZONE I=", grid.nx(), ",J=", grid.nz(), ",F=Point");

    const auto coordinate = [&](double position, std::string_view which, int k) {
        const auto quantity = [&] { return Quantity{concat("the ", which, " ", k), ""}; };
        return form(file.checked(position, Precision::full, quantity)) + "   ";
    };
    std::vector<std::string> columns;
    for (int i = 1; i <= grid.nx(); ++i) {
        columns.push_back(coordinate(abscissa(i), "abscissa of column", i));
    }
    std::string rows;
    for (int j = 1; j <= grid.nz(); ++j) {
        const std::string height = coordinate(grid.z_coord(j), "height of row", j);
        rows.clear();
        int i = 0;
        for (const std::string& column : columns) {
            form.append(rows.append(column).append(height), value(file, ++i, j));
            rows += '\n';
        }
        file.write(rows);
    }
    file.close();
}

}  // namespace

void FieldPlotter::radial_plot(std::string_view name, const Field& field) const {
    if (!settings_.write_all && !is_among(kAlwaysWritten, name)) return;

    const Mask mask = mask_of(name);
    write_plot(
        grid_, name, R"(Variables =" x ","y", "var")", kPlotForm,
        [&](int i) { return abscissa(i); },
        [&](const OutputFile& file, int i, int j) {
            return shown_value(file, name, field, mask, i, j);
        });

    // Unlike the plot, the cut takes the plain grid radius and no mask, so it can hold a field
    // value where the plot shows 0.
    OutputFile cut(concat(name, ".txt"));
    for (int i = 1; i <= grid_.nx(); ++i) {
        const double value =
            held_value(cut, name, field(i, cut_row_), Precision::single, i, cut_row_);
        cut.print_row(kCutForm, {grid_.x_coord(i), value}, "     ");
    }
    cut.close();
}

// The order of the tests matters: kNeverMasked wins over the other rules, and with a prescribed
// boundary flux psi_clean alone is masked. Otherwise a name without a rule of its own gets
// outside_plasma.
FieldPlotter::Mask FieldPlotter::mask_of(std::string_view name) const {
    if (is_among(kNeverMasked, name)) return Mask::none;
    if (prescribes_boundary_flux(settings_.bc_type)) {
        return name == "psi_clean" ? Mask::outside : Mask::none;
    }
    if (name == "psi_chease") return Mask::outside;
    return name == "big_Psi_extrap" ? Mask::extrapolated : Mask::outside_plasma;
}

/// Six digits would not tell the columns of an astronomically large or a very slender torus apart.
double FieldPlotter::abscissa(int i) const {
    const double x = grid_.x_coord(i);
    if (settings_.rmajor > 1e8) return x / settings_.rmajor;
    // With rmajor = rcenter = 100 and a_elps = 0.01 the ratio is 0.02 / 200 = 0.0001, so the
    // column at 100.005 is labelled 0.005.
    const bool slender = 2.0 * settings_.a_elps / (settings_.rmajor + settings_.rcenter) < 0.001;
    return slender ? x - settings_.rcenter : x;
}

/// Only a value that is shown is checked: a point written as 0 cannot stop a run.
double FieldPlotter::shown_value(const OutputFile& file, std::string_view name, const Field& field,
                                 Mask mask, int i, int j) const {
    const auto raw = [&] { return held_value(file, name, field(i, j), Precision::single, i, j); };
    if (mask == Mask::none) return raw();

    // In the two-curve model only points of the class `core` count as inside here.
    const bool inside =
        settings_.two_curve() ? grid_.sort_grid(i, j) == PointClass::core : grid_.is_inside(i, j);
    if (inside) {
        // Mask::outside keeps each inside point; the other masks also ask for enough flux. With a
        // fraction of 0.1 and psic = 2 the limit is 0.2, so a point with flux 0.15 becomes 0. It
        // returns here and is not extrapolated either.
        return mask == Mask::outside || psi_(i, j) >= state_.fraction * state_.psic ? raw() : 0.0;
    }
    if (mask != Mask::extrapolated) return 0.0;
    // The extrapolation is computed in full precision.
    const double extrapolated =
        abscissa(i) * abscissa(i) * (settings_.mass / settings_.ev) * settings_.omega_0;
    return held_value(file, name, extrapolated, Precision::full, i, j);
}

void radial_plot_2(const Grid& grid, std::string_view name, const Field& field) {
    write_plot(
        grid, name, R"(Variables =" R [m] ","z [m]", "var")", kFullForm,
        [&](int i) { return grid.x_coord(i); },
        [&](const OutputFile& file, int i, int j) {
            // Here the class `inside` itself is required, so the core of the two-curve model is
            // written as 0, whereas shown_value keeps it.
            if (grid.sort_grid(i, j) != PointClass::inside) return 0.0;
            return held_value(file, name, field(i, j), Precision::full, i, j);
        });
}

}  // namespace nuva
