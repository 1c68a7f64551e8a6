/*
 * Reduces fields to a few global numbers, to tables of points, or to new fields weighted by the
 * distance from the center. ShortOutput sums over the cells of the plasma and carries one flag
 * from call to call, which affects the field that beta refers to. The free functions keep no state
 * and share is_listed as their choice of points. The two tables run through the grid column by
 * column, with z fastest.
 */
#include "output/field_tables.h"

#include <cmath>

#include "base/constants.h"
#include "base/files.h"

namespace nuva {
namespace {

bool is_listed(const Grid& grid, int i, int j) {
    return grid.sort_grid(i, j) == PointClass::inside;
}

// Projects the poloidal field on the direction of growing angle: at angle 0 this is Bz, a quarter
// turn further it is -Br. The distance comes from the offsets that radius_1_3 returns; offsets of
// 0.3 and 0.4 give r = 0.5, and with power 3 a factor of 0.125.
Field btheta_moment(const Boundary& boundary, const Grid& grid, const Field& br, const Field& bz,
                    int power) {
    return make_field(grid, [&](int i, int j) {
        if (!is_listed(grid, i, j)) return 0.0;
        const TabulatedPosition at = boundary.radius_1_3(grid.point(i, j));
        const double btheta = std::cos(at.thet) * bz(i, j) - std::sin(at.thet) * br(i, j);
        return std::pow(std::hypot(at.ex, at.ez), power) * std::abs(btheta);
    });
}

}  // namespace

double ShortOutput::reference_field(double b_phi_zero, const Field& b_phi) {
    constexpr double kLeastField = 1e-10;
    constexpr double kAgreement = 0.01;  // of the difference over the sum
    // The middle column: 33 of 65, and 32 of 64.
    const int middle = (b_phi.nx() - 1) / 2 + 1;
    // Once set, the flag stays set for the life of the object, so later calls compare row 2 even
    // if row 1 no longer exceeds the limit.
    field_on_box_ = field_on_box_ || b_phi(middle, 1) > kLeastField;
    const double candidate = field_on_box_ ? b_phi(middle, 2) : 0.0;
    // For b_phi_zero = 2, a candidate of 2.02 differs by 0.02, within 0.01 * 4.02, and is used;
    // 2.05 differs by 0.05, above 0.0405, and is not.
    const bool agrees =
        std::abs(candidate - b_phi_zero) <= kAgreement * std::abs(candidate + b_phi_zero);
    return agrees ? candidate : b_phi_zero;
}

void ShortOutput::short_output(const Settings& settings, const Grid& grid, const Field& j_phi,
                               const Field& p, const Field& b_phi) {
    double current = 0.0;
    double volume = 0.0;
    double total_pressure = 0.0;
    // Each point stands for the cell to its upper right.
    for_each_point(grid, [&](int i, int j) {
        if (!grid.is_inside(i, j)) return;
        const double area = grid.dx_a(i) * grid.dz_a(j);
        // The mean radius of the cell replaces 2πR, so volumes are per radian; the missing 2π
        // cancels in the mean pressure for beta.
        const double cell_volume = area * 0.5 * (grid.x_coord(i) + grid.x_coord(i + 1));
        current += area * j_phi(i, j);
        volume += cell_volume;
        total_pressure += cell_volume * p(i, j);
    });
    const double b0 = reference_field(settings.b_phi_zero, b_phi);

    constexpr NumberForm kForm = exponent_form(20, 14);
    OutputFile file("output.dat");
    file.print_row(kForm, {current});
    file.print_row(kForm, {2.0 * settings.mu_mag * (total_pressure / volume) / square(b0)});
    file.print("total pressure", total_pressure);
    file.close();
}

void bandpsi(const Grid& grid, const Field& flux, const Field& f1, const Field& f2,
             const Field& f3) {
    OutputFile file("bofpsi.dat");
    for (int i = 1; i <= grid.nx(); ++i) {
        for (int j = 1; j <= grid.nz(); ++j) {
            if (!is_listed(grid, i, j)) continue;
            const double strength = std::hypot(f1(i, j), f2(i, j), f3(i, j));
            file.print_row(exponent_form(20, 12),
                           {grid.x_coord(i), grid.z_coord(j), flux(i, j), strength});
        }
    }
    file.close();
}

void q_data(const Grid& grid, const Field& field, const std::string& name) {
    OutputFile file(name + "only.dat");
    for (int i = 1; i <= grid.nx(); ++i) {
        std::string line;
        for (int j = 1; j <= grid.nz(); ++j) {
            if (j > 1) line += "   ";
            // A point that is not listed still takes its place as 0, so entry j of a line belongs
            // to row j. Its field value is neither read nor checked.
            const double value =
                !is_listed(grid, i, j) ? 0.0 : file.checked(field(i, j), Precision::single, [&] {
                    return at_point(name, i, j);
                });
            decimal_form(14, 8).append(line, value);
        }
        file.write(line + '\n');
    }
    file.close();
}

Field get_rbtheta(const Boundary& boundary, const Grid& grid, const Field& br, const Field& bz) {
    return btheta_moment(boundary, grid, br, bz, 1);
}

Field get_r3btheta(const Boundary& boundary, const Grid& grid, const Field& br, const Field& bz) {
    return btheta_moment(boundary, grid, br, bz, 3);
}

}  // namespace nuva
