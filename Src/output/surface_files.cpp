/*
 * Turns traced flux surfaces and normal-velocity samples into plot files, and the boundary contour
 * into a plain table of angle and radius. Plot rows go through a shared row format that checks
 * each number and adds its blanks. Radial profiles are split in two: the sweep over the surfaces
 * chooses the order and the abscissa, while a callback prints the row. The row counts in the
 * headers are written before any row, so they have to agree with the loops that follow.
 */
#include "output/surface_files.h"

#include "output/tecplot.h"

namespace nuva {
namespace {

/// Numbers in one form, each followed by the same blanks.
struct RowForm {
    NumberForm number;
    std::string_view blanks;

    void write(OutputFile& file, std::initializer_list<double> values) const {
        std::string row;
        for (const double value : values) {
            // The check is given the row as built so far to name the value, so it has to run
            // before this number and its blanks are appended.
            number.append(
                row, file.checked(value, Precision::full, [&] { return file.item_after(row); }));
            row += blanks;
        }
        file.write(row += '\n');
    }
};

constexpr RowForm kSurfaceRow{exponent_form(16, 9), "  "};
constexpr RowForm kProfileRow{exponent_form(26, 17), "   "};

void write_viscosity(const FluxSurfaces& traced) {
    OutputFile file("poloidal_viscosity.plt");
    file.print(R"(TITLE="poloidal viscosity for solution of GS equation with flow")");
    file.print(R"(Variables ="theta", "r", "R [m] ","z [m]", "viscosity")");
    file.print("ZONE I=", kNAveInt, ",J=", traced.enq(), ",F=Point");
    for (const FluxSurface& surface : traced.surfaces) {
        for (const SurfacePoint& p : surface.points) {
            kSurfaceRow.write(file, {p.theta, p.r, p.point.x, p.point.z, p.viscosity});
        }
    }
    file.close();
}

void write_q_profiles(const FluxSurfaces& traced, const QProfile& q) {
    constexpr std::string_view kTitle =
        R"(TITLE="solution of GS equation with flow, magnetic postprocessing")";
    const std::size_t enq = traced.enq();
    // One index k serves both arrays, so `q.shear` needs an entry for each surface, in the same
    // order.
    const auto print_row = [&](OutputFile& file, double abscissa, std::size_t k) {
        kProfileRow.write(file, {abscissa, traced.surfaces[k].qval, q.shear[k]});
    };
    // Each surface gives two rows here, one at `rleft` and one at `rright`, hence 2 * enq. Over ψ
    // it gives one.
    write_over_r(
        open_line_plot("magnetic_R.plt", kTitle, R"(Variables =" R [m] ","q", "shear")", 2 * enq),
        traced.surfaces, print_row);
    write_over_psi(
        open_line_plot("magnetic_psi.plt", kTitle, R"(Variables =" psi ","q", "shear")", enq),
        traced.surfaces, print_row);
}

void write_normal_velocity(const NormalVelocity& flow) {
    constexpr int kVariablesWidth = 100;
    constexpr std::string_view kVariables =
        R"(Variables ="theta", "r", "R [m] ","z [m]", "q", "psi", "vpol", "vnorm", "v_ratio")";
    OutputFile file =
        open_line_plot(concat("vpsi_", flow.request.vnorm_label, ".plt"),
                       R"(TITLE="normal velocity for solution of GS equation with flow")",
                       right_justified(kVariables, kVariablesWidth), flow.samples.size());
    for (const FlowSample& s : flow.samples) {
        // The safety factor and ψ belong to the whole request, so these two columns repeat the
        // same numbers on every row of a file.
        kSurfaceRow.write(file, {s.theta, s.r, s.point.x, s.point.z, flow.request.q_vnorm, flow.psi,
                                 s.vpol, s.vnorm, s.v_ratio});
    }
    file.close();
}

}  // namespace

// Each file is closed before the next is opened. Without normal velocities no "vpsi_" file is
// written.
void write_surface_files(const MagneticOutput& magnetic) {
    write_viscosity(magnetic.traced);
    write_q_profiles(magnetic.traced, magnetic.q);
    for (const NormalVelocity& flow : magnetic.normal_velocities) write_normal_velocity(flow);
}

// There is no header, only a row of angle and radius per hit, in the order of `contour`.
void write_plasma_boundary(std::span<const RayHit> contour) {
    OutputFile file("r_edge_of_theta.dat");
    for (const RayHit& hit : contour) file.print(hit.theta, hit.r);
    file.close();
}

// Takes the file over by value and closes it, so the caller cannot add rows later. The surfaces
// must be stored from the axis outwards, because they are printed in index order.
void write_over_psi(OutputFile file, std::span<const FluxSurface> surfaces,
                    const SurfaceRow& print_row) {
    for (std::size_t k = 0; k < surfaces.size(); ++k) print_row(file, surfaces[k].psival, k);
    file.close();
}

void write_over_r(OutputFile file, std::span<const FluxSurface> surfaces,
                  const SurfaceRow& print_row) {
    // Counts down to 0 with an unsigned index: the test comes before the decrement, so an empty
    // span makes no pass. Three surfaces give k = 2, 1, 0 on the left and then 0, 1, 2 on the
    // right, which keeps R rising from edge to edge.
    for (std::size_t k = surfaces.size(); k-- > 0;) print_row(file, surfaces[k].rleft, k);
    for (std::size_t k = 0; k < surfaces.size(); ++k) print_row(file, surfaces[k].rright, k);
    file.close();
}

}  // namespace nuva
