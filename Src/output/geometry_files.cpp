/*
 * Writes small text files about the grid, the boundary curve, the axis and the flux near the edge
 * of the box. The functions are independent of each other and keep no state, so they can be called
 * in any order. Coordinates and angle tables each have a helper that opens, fills and closes one
 * file.
 */
#include "output/geometry_files.h"

#include "base/constants.h"
#include "base/files.h"
#include "settings/settings.h"

namespace nuva {
namespace {

void write_coordinates(const char* name, const Line& coordinates) {
    OutputFile file(name);
    for (const double position : coordinates.nodes()) {
        const double value =
            file.checked(position, Precision::full, [&] { return file.item_after(""); });
        file.write(exponent_form(26, 17)(value) + "   \n");
    }
    file.close();
}

template <class Function>
void write_over_angle(const char* name, Function&& function) {
    OutputFile file(name);
    // The upper limit is included, so the table has kROfThetaPoints + 1 lines and ends at a full
    // turn, which closes the curve.
    for (int k = 0; k <= kROfThetaPoints; ++k) {
        const double theta = k * kTwoPi / kROfThetaPoints;
        file.print_row(decimal_form(21, 18), {theta, function(theta)});
    }
    file.close();
}

}  // namespace

void geom(const Grid& grid) {
    OutputFile file("geom.dat");
    // Four lines result: the first and last node in R, then the same in z.
    for (const Line* coordinates : {&grid.x_coord, &grid.z_coord}) {
        file.print(coordinates->nodes().front());
        file.print(coordinates->nodes().back());
    }
    file.close();
}

void grid_output(const Grid& grid) {
    write_coordinates("NUVA_xgrid.dat", grid.x_coord);
    write_coordinates("NUVA_zgrid.dat", grid.z_coord);
}

void write_axis(Point axis) {
    OutputFile file("psimax.dat");
    file.print(axis.x, axis.z);
    file.close();
}

void r_of_theta(const Boundary& boundary) {
    write_over_angle("r_of_theta.dat",
                     [&](double theta) { return boundary.radius_theta(theta).r; });
    // The derivative is asked for only with this shape, while radius_theta serves them all.
    if (boundary.tri_type != Shape::table) return;
    write_over_angle("rprim_of_theta.dat",
                     [&](double theta) { return boundary.radius_prim_theta(theta); });
}

void psi_boundary_plot(const Grid& grid, const Field& psi) {
    const int left = 3;
    const int right = grid.nx() - 2;
    const int bottom = 5;
    const int top = grid.nz() - 7;

    OutputFile file("psi_boundary.txt");
    const auto write = [&](int i, int j) {
        // On a grid too small for the rectangle, points that the field does not hold are passed
        // over.
        if (psi.holds({i, j})) file.print(grid.x_coord(i), grid.z_coord(j), psi(i, j));
    };
    // The path goes up the right side, left along the top, down the left side and back along the
    // bottom. The shifted limits write each corner once: on a 65 × 65 grid the columns 3 to 63 and
    // rows 5 to 58 give 54 + 60 + 53 + 59 = 226 points.
    for (int j = bottom; j <= top; ++j) write(right, j);
    for (int i = right - 1; i >= left; --i) write(i, top);
    for (int j = top - 1; j >= bottom; --j) write(left, j);
    for (int i = left + 1; i < right; ++i) write(i, bottom);
    file.close();
}

}  // namespace nuva
