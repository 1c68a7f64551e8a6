#include "output/field_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/stop.h"
#include "output/tecplot.h"

namespace nuva {
namespace {

constexpr NumberForm kPlotForm = exponent_form(12, 6);
constexpr NumberForm kCutForm = exponent_form(20, 14);
constexpr NumberForm kFullForm = exponent_form(26, 17);

constexpr auto kAlwaysWritten =
    std::to_array<std::string_view>({"psi", "psi_step", "residual_step"});
constexpr auto kNeverMasked = std::to_array<std::string_view>(
    {"psi", "psi_step", "residual_step", "psi_eqdsk1", "psi_eqdsk2", "psi_eqdsk3", "big_Psi_step",
     "psi_diff_step", "diff_error_step"});

bool is_among(const auto& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

[[noreturn, gnu::noinline]] void stop_for_range(double value, std::string_view name,
                                                std::string_view suffix) {
    throw Stop(concat(name, suffix, ": ", name, " reaches ", value,
                      ", beyond the range of the single precision in which plot files are "
                      "written: the scales of the input are too large"));
}

/// The plot files hold single precision, in which a larger number would become infinite.
double in_single_precision(double value, std::string_view name, std::string_view suffix) {
    const auto single = static_cast<float>(value);
    if (std::isinf(single) && std::isfinite(value)) [[unlikely]] {
        stop_for_range(value, name, suffix);
    }
    return single;
}

/// Each coordinate is put into its number form once, and not once for every point.
template <class Abscissa, class Value>
void write_plot(const Grid& grid, std::string_view name, std::string_view variables,
                const NumberForm& form, Abscissa&& abscissa, Value&& value) {
    OutputFile file(concat(name, ".plt"));
    file.print(kSolutionTitle);
    file.print(variables);
    file.print("ZONE I=", grid.nx(), ",J=", grid.nz(), ",F=Point");

    std::vector<std::string> columns;
    for (int i = 1; i <= grid.nx(); ++i) columns.push_back(form(abscissa(i)) + "   ");
    std::string rows;
    for (int j = 1; j <= grid.nz(); ++j) {
        const std::string height = form(grid.z_coord(j)) + "   ";
        rows.clear();
        int i = 0;
        for (const std::string& column : columns) {
            form.append(rows.append(column).append(height), value(++i, j));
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
        [&](int i, int j) { return shown_value(name, field, mask, i, j); });

    OutputFile cut(concat(name, ".txt"));
    for (int i = 1; i <= grid_.nx(); ++i) {
        cut.print_row(kCutForm,
                      {grid_.x_coord(i), in_single_precision(field(i, cut_row_), name, ".txt")},
                      "     ");
    }
    cut.close();
}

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
    const bool slender = 2.0 * settings_.a_elps / (settings_.rmajor + settings_.rcenter) < 0.001;
    return slender ? x - settings_.rcenter : x;
}

double FieldPlotter::shown_value(std::string_view name, const Field& field, Mask mask, int i,
                                 int j) const {
    const double raw = in_single_precision(field(i, j), name, ".plt");
    if (mask == Mask::none) return raw;

    const bool inside =
        settings_.two_curve() ? grid_.sort_grid(i, j) == PointClass::core : grid_.is_inside(i, j);
    if (inside) {
        return mask == Mask::outside || psi_(i, j) >= state_.fraction * state_.psic ? raw : 0.0;
    }
    if (mask != Mask::extrapolated) return 0.0;
    return abscissa(i) * abscissa(i) * (settings_.mass / settings_.ev) * settings_.omega_0;
}

void radial_plot_2(const Grid& grid, std::string_view name, const Field& field) {
    write_plot(
        grid, name, R"(Variables =" R [m] ","z [m]", "var")", kFullForm,
        [&](int i) { return grid.x_coord(i); },
        [&](int i, int j) {
            return grid.sort_grid(i, j) == PointClass::inside ? field(i, j) : 0.0;
        });
}

}  // namespace nuva
