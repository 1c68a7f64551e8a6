/*
 * Tabulates the flux functions against the flux divided by its value on the axis. psiout builds a
 * Profiles from the settings and the state, and each function goes through write_rows, which
 * samples it evenly from 0 to 1 and passes each value through a check before it is printed.
 * write_plot puts a line-plot header in front of the rows; the three .dat tables go to write_rows
 * directly and have none. A two-fluid run adds the functions of TwoFluidProfiles.
 */
#include "output/profile_plots.h"

#include <array>
#include <functional>

#include "output/tecplot.h"
#include "profiles/two_fluid_profiles.h"

namespace nuva {
namespace {

// These count intervals, and both ends are sampled, so the files have 202 and 102 rows.
constexpr int kPlotSteps = 201;
constexpr int kTableSteps = 101;

using Function = std::function<double(double)>;

struct Plot {
    const char* name;  ///< of the quantity and, with ".plt", of its file
    double (Profiles::*function)(double) const;
};

// A name added here must also be added to kProfilePlots in result_files.cpp, or the run writes a
// file that its list does not announce.
constexpr auto kPlots = std::to_array<Plot>({
    {"d", &Profiles::dofpsi},
    {"dddpsi", &Profiles::dddpsi},
    {"pofpsi", &Profiles::pofpsi},
    {"dpdpsi", &Profiles::dpdpsi},
    {"mach_phi", &Profiles::mach_phi},
    {"mach_theta", &Profiles::mach_theta},
    {"dmach_phidpsi", &Profiles::dmach_phidpsi},
    {"dmach_thetadpsi", &Profiles::dmach_thetadpsi},
    {"bzero", &Profiles::bzero},
    {"dbzerodpsi", &Profiles::dbzerodpsi},
    {"omega", &Profiles::omegaofpsi},
    {"domegadpsi", &Profiles::domegadpsi},
    {"h", &Profiles::hofpsi},
    {"dhdpsi", &Profiles::dhdpsi},
    {"s", &Profiles::sofpsi},
    {"dsdpsi", &Profiles::dsdpsi},
    {"phi", &Profiles::phiofpsi},
});

/// What a flux function divides by that is not positive at `psi`, as the cure of a value there
/// that is not finite; empty where nothing is.
std::string zero_divisor(const Profiles& profiles, double psi) {
    const Settings& s = profiles.settings();
    // Written as a negation so that a NaN density is caught too, which a test for <= 0.0 would let
    // through.
    if (!(profiles.dofpsi(psi) > 0.0)) {
        return concat("the density there, from ", s.numerical_n ? "n.dat" : "dcenter and de_o_dc",
                      ", is not positive, and the laws divide by it");
    }
    if (profiles.bzero(psi) == 0.0) {
        return concat("the field there, from ", s.numerical_f ? "b0.dat" : "b_phi_zero and fc_o_fv",
                      ", is 0, and the poloidal flow divides by it");
    }
    return {};
}

/// The last row lies exactly on the axis: some laws change a rounding error beyond it.
void write_rows(OutputFile file, std::string_view quantity, const Profiles& profiles, int steps,
                const Function& function) {
    const double psic = profiles.state().psic;
    for (int k = 0; k <= steps; ++k) {
        // The cast avoids whole-number division. At k = steps the quotient is exactly 1, so the
        // last flux is psic itself.
        const double normalised = static_cast<double>(k) / steps;
        const double value = file.checked(function(normalised * psic), Precision::full, [&] {
            return Quantity{concat(quantity, " at the normalised flux ", normalised),
                            zero_divisor(profiles, normalised * psic)};
        });
        file.print(normalised, value);
    }
    file.close();
}

/// The file "<name>.plt".
void write_plot(std::string_view name, const Profiles& profiles, const Function& function) {
    write_rows(open_line_plot(concat(name, ".plt"), kSolutionTitle, R"(Variables =" psi " "var")",
                              kPlotSteps + 1),
               name, profiles, kPlotSteps, function);
}

void write_two_fluid_plots(const TwoFluidProfiles& profiles) {
    // Computed once, since both h_e and h_i take it as an extra argument.
    const BSpline omega_int_data = profiles.initialize_h();
    // The member functions take different arguments, so `more` carries whatever follows psi. The
    // inner lambda holds it by reference, which is enough because write_plot has finished with it
    // before it returns.
    const auto plot = [&](const char* name, auto function, auto... more) {
        write_plot(name, profiles, [&](double psi) { return (profiles.*function)(psi, more...); });
    };
    plot("p_e", &TwoFluidProfiles::p_e_ofpsi);
    plot("p_i", &TwoFluidProfiles::p_i_ofpsi);
    plot("h_e", &TwoFluidProfiles::h_e_ofpsi, omega_int_data);
    plot("he_partial", &TwoFluidProfiles::h_e_ofpsi_partial);
    plot("h_i", &TwoFluidProfiles::h_i_ofpsi, omega_int_data);
    plot("hi_partial", &TwoFluidProfiles::h_i_ofpsi_partial);
    plot("dh_i_dpsi", &TwoFluidProfiles::dh_i_dpsi);
    plot("dhi_partial_dpsi", &TwoFluidProfiles::dh_i_dpsi_partial);
    plot("dh_e_dpsi", &TwoFluidProfiles::dh_e_dpsi);
    plot("dh_e_partial_dpsi", &TwoFluidProfiles::dh_e_dpsi_partial);
    plot("phi_TF", &TwoFluidProfiles::phi_tf_ofpsi);
}

}  // namespace

void psiout(const Settings& settings, const RunState& state) {
    const Profiles profiles(settings, state);
    const Function f = [&](double psi) { return settings.rmajor * profiles.bzero(psi); };

    for (const Plot& plot : kPlots) {
        write_plot(plot.name, profiles, std::bind_front(plot.function, profiles));
    }
    write_plot("F", profiles, f);
    if (settings.two_fluid()) write_two_fluid_plots({settings, state});

    write_rows(OutputFile("d.dat"), "d", profiles, kTableSteps,
               std::bind_front(&Profiles::dofpsi, profiles));
    write_rows(OutputFile("p.dat"), "p", profiles, kTableSteps,
               std::bind_front(&Profiles::pofpsi, profiles));
    // b.dat holds the same function as F.plt, rmajor times bzero, and not bzero alone: 2 times 1.5
    // gives 3.
    write_rows(OutputFile("b.dat"), "b", profiles, kTableSteps, f);
}

}  // namespace nuva
