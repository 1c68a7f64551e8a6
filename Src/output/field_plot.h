// Plot files of two-dimensional fields: "<name>.plt" in Tecplot's point format, and one row of the
// grid in "<name>.txt". The values have single precision.
#pragma once

#include <string_view>

#include "base/files.h"
#include "geometry/grid.h"
#include "settings/settings.h"

namespace nuva {

class FieldPlotter {
  public:
    /// `psi` says where the plasma is; `cut_row` is the row of the ".txt" files.
    FieldPlotter(const Settings& settings, const RunState& state, const Grid& grid,
                 const Field& psi, int cut_row)
        : settings_(settings), state_(state), grid_(grid), psi_(psi), cut_row_(cut_row) {}

    /// The name also decides whether the files are written without `write_all`, and what they show
    /// outside the plasma.
    void radial_plot(std::string_view name, const Field& field) const;

  private:
    enum class Mask { none, outside, outside_plasma, extrapolated };

    Mask mask_of(std::string_view name) const;
    double abscissa(int i) const;
    double shown_value(const OutputFile& file, std::string_view name, const Field& field, Mask mask,
                       int i, int j) const;

    const Settings& settings_;
    const RunState& state_;
    const Grid& grid_;
    const Field& psi_;
    int cut_row_;
};

/// "<name>.plt" at full precision, with 0 wherever a point's class is not `inside`.
void radial_plot_2(const Grid& grid, std::string_view name, const Field& field);

}  // namespace nuva
