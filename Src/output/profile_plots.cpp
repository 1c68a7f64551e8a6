#include "output/profile_plots.h"

#include <array>
#include <functional>

#include "output/tecplot.h"
#include "profiles/two_fluid_profiles.h"

namespace nuva {
namespace {

constexpr int kPlotSteps = 201;
constexpr int kTableSteps = 101;

using Function = std::function<double(double)>;

struct Plot {
    const char* file;
    double (Profiles::*function)(double) const;
};

constexpr auto kPlots = std::to_array<Plot>({
    {"d.plt", &Profiles::dofpsi},
    {"dddpsi.plt", &Profiles::dddpsi},
    {"pofpsi.plt", &Profiles::pofpsi},
    {"dpdpsi.plt", &Profiles::dpdpsi},
    {"mach_phi.plt", &Profiles::mach_phi},
    {"mach_theta.plt", &Profiles::mach_theta},
    {"dmach_phidpsi.plt", &Profiles::dmach_phidpsi},
    {"dmach_thetadpsi.plt", &Profiles::dmach_thetadpsi},
    {"bzero.plt", &Profiles::bzero},
    {"dbzerodpsi.plt", &Profiles::dbzerodpsi},
    {"omega.plt", &Profiles::omegaofpsi},
    {"domegadpsi.plt", &Profiles::domegadpsi},
    {"h.plt", &Profiles::hofpsi},
    {"dhdpsi.plt", &Profiles::dhdpsi},
    {"s.plt", &Profiles::sofpsi},
    {"dsdpsi.plt", &Profiles::dsdpsi},
    {"phi.plt", &Profiles::phiofpsi},
});

/// The last row lies exactly on the axis: some laws change a rounding error beyond it.
void write_rows(OutputFile file, int steps, double psic, const Function& function) {
    for (int k = 0; k <= steps; ++k) {
        const double normalised = static_cast<double>(k) / steps;
        file.print(normalised, function(normalised * psic));
    }
    file.close();
}

void write_plot(const char* name, double psic, const Function& function) {
    write_rows(open_line_plot(name, kSolutionTitle, R"(Variables =" psi " "var")", kPlotSteps + 1),
               kPlotSteps, psic, function);
}

void write_two_fluid_plots(const TwoFluidProfiles& profiles) {
    const BSpline omega_int_data = profiles.initialize_h();
    const auto plot = [&](const char* name, auto function, auto... more) {
        write_plot(name, profiles.state().psic,
                   [&](double psi) { return (profiles.*function)(psi, more...); });
    };
    plot("p_e.plt", &TwoFluidProfiles::p_e_ofpsi);
    plot("p_i.plt", &TwoFluidProfiles::p_i_ofpsi);
    plot("h_e.plt", &TwoFluidProfiles::h_e_ofpsi, omega_int_data);
    plot("he_partial.plt", &TwoFluidProfiles::h_e_ofpsi_partial);
    plot("h_i.plt", &TwoFluidProfiles::h_i_ofpsi, omega_int_data);
    plot("hi_partial.plt", &TwoFluidProfiles::h_i_ofpsi_partial);
    plot("dh_i_dpsi.plt", &TwoFluidProfiles::dh_i_dpsi);
    plot("dhi_partial_dpsi.plt", &TwoFluidProfiles::dh_i_dpsi_partial);
    plot("dh_e_dpsi.plt", &TwoFluidProfiles::dh_e_dpsi);
    plot("dh_e_partial_dpsi.plt", &TwoFluidProfiles::dh_e_dpsi_partial);
    plot("phi_TF.plt", &TwoFluidProfiles::phi_tf_ofpsi);
}

}  // namespace

void psiout(const Settings& settings, const RunState& state) {
    const Profiles profiles(settings, state);
    const Function f = [&](double psi) { return settings.rmajor * profiles.bzero(psi); };

    for (const Plot& plot : kPlots) {
        write_plot(plot.file, state.psic, std::bind_front(plot.function, profiles));
    }
    write_plot("F.plt", state.psic, f);
    if (settings.two_fluid()) write_two_fluid_plots({settings, state});

    write_rows(OutputFile("d.dat"), kTableSteps, state.psic,
               std::bind_front(&Profiles::dofpsi, profiles));
    write_rows(OutputFile("p.dat"), kTableSteps, state.psic,
               std::bind_front(&Profiles::pofpsi, profiles));
    write_rows(OutputFile("b.dat"), kTableSteps, state.psic, f);
}

}  // namespace nuva
