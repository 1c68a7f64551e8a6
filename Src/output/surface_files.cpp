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
            number.append(row, value);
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
    file.print("ZONE I=", kSurfacePoints, ",J=", traced.enq(), ",F=Point");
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
    const auto write_row = [&](OutputFile& file, std::size_t k, double FluxSurface::*abscissa) {
        const FluxSurface& surface = traced.surfaces[k];
        kProfileRow.write(file, {surface.*abscissa, surface.qval, q.shear[k]});
    };

    OutputFile over_r =
        open_line_plot("magnetic_R.plt", kTitle, R"(Variables =" R [m] ","q", "shear")", 2 * enq);
    for (std::size_t k = enq; k-- > 0;) write_row(over_r, k, &FluxSurface::rleft);
    for (std::size_t k = 0; k < enq; ++k) write_row(over_r, k, &FluxSurface::rright);
    over_r.close();

    OutputFile over_psi =
        open_line_plot("magnetic_psi.plt", kTitle, R"(Variables =" psi ","q", "shear")", enq);
    for (std::size_t k = 0; k < enq; ++k) write_row(over_psi, k, &FluxSurface::psival);
    over_psi.close();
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
        kSurfaceRow.write(file, {s.theta, s.r, s.point.x, s.point.z, flow.request.q_vnorm, flow.psi,
                                 s.vpol, s.vnorm, s.v_ratio});
    }
    file.close();
}

}  // namespace

void write_surface_files(const MagneticOutput& magnetic) {
    write_viscosity(magnetic.traced);
    write_q_profiles(magnetic.traced, magnetic.q);
    for (const NormalVelocity& flow : magnetic.normal_velocities) write_normal_velocity(flow);
}

void write_plasma_boundary(std::span<const RayHit> contour) {
    OutputFile file("r_edge_of_theta.dat");
    for (const RayHit& hit : contour) file.print(hit.theta, hit.r);
    file.close();
}

}  // namespace nuva
