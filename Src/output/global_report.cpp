/*
 * Reports the global results of a run twice over: five of them on the console, then the whole list
 * in qstar.out. report_global_quantities prints first and then calls write_qstar, which opens the
 * file and passes it to the helpers for the bootstrap and jump blocks. Only a few ratios and one
 * product are worked out here, so `global` must be complete before the call.
 */
#include "output/global_report.h"

#include "base/files.h"

namespace nuva {
namespace {

constexpr std::string_view kBlankLine = "               ";

void write_bootstrap_totals(OutputFile& file, const GlobalQuantities& g) {
    file.print("I_BS_Sauter = ", g.sauter.i_bs);
    file.print("I_BS_MOMENT = ", g.moment.i_bs);
    file.print("I_BS_Sauter_phi = ", g.sauter.i_bs_phi);
    file.print("I_BS_MOMENT_phi = ", g.moment.i_bs_phi);
    // The fraction is taken from the phi total, not from i_bs: i_bs_phi = 2 and curr = 8 give
    // 0.25.
    file.print("f_BS_Sauter = ", g.sauter.i_bs_phi / g.curr);
    file.print("f_BS_MOMENT = ", g.moment.i_bs_phi / g.curr);
}

void write_jump_integrals(OutputFile& file, const JumpIntegrals& jump) {
    const auto& [in, out] = jump;
    file.print("Bpol line integral (in, out):", in.bpint, out.bpint);
    file.print("length line integral (in, out):", in.length, out.length);
    // Dividing by the length gives the mean along each line: an integral of 6 over a length of 3
    // gives 2.
    file.print("Bpol average line integral (in, out):", in.bpint / in.length,
               out.bpint / out.length);
    file.print("integral locations:", in.psival, out.psival);
}

void write_qstar(const Equilibrium& eq, const GlobalQuantities& g) {
    const bool two_fluid = eq.settings.two_fluid();
    OutputFile file("qstar.out");
    file.print("qstar = ", g.qstar);
    file.print("surf = ", g.area);
    file.print("volume = ", g.volume);
    file.print("plasma current = ", g.curr);
    file.print("nu = ", g.nu);
    file.print("betator = ", g.betator);
    file.print("betapol = ", g.betapol);
    // Lines come and go with the model, so a reader of the file must find an entry by its label
    // and not by its row.
    if (two_fluid) {
        file.print("betator_i = ", g.betator_i);
        file.print("betator_e = ", g.betator_e);
    }
    file.print("average epsilon = ", g.epsilon);
    file.print("inverse aspect ratio = ", g.inv_aspect_ratio);
    file.print("total pressure * area = ", g.area * g.mean_pressure);
    if (!two_fluid) file.print("beta_LDX = ", g.beta_ldx);
    file.print("B_phi_average = ", g.b_phi_average);
    file.print("B_pol_average = ", g.bpolav);
    file.print("mass = ", g.mass);
    file.print("kinetic energy = ", g.kinetic);
    if (two_fluid) {
        file.print("Mach theta max = ", eq.state.mach_theta_max);
        file.print("inital Mach theta max = ", eq.settings.mach_theta_max_initial);
    }
    file.print(kBlankLine);
    if (!two_fluid) {
        write_bootstrap_totals(file, g);
        // `jump` is optional and may be dereferenced only after this test.
        if (g.jump) write_jump_integrals(file, *g.jump);
    }
    file.close();
}

}  // namespace

void report_global_quantities(const Equilibrium& equilibrium, const GlobalQuantities& global,
                              Console& console) {
    console.print("qstar = ", global.qstar);
    console.print("plasma current = ", global.curr);
    console.print("betator = ", global.betator);
    console.print("betapol = ", global.betapol);
    console.print("epsilon = ", global.epsilon);

    write_qstar(equilibrium, global);
    // result_files lists B_av.out under this same test, so the two must change together.
    if (shapes_mach_theta(equilibrium.settings.broot)) {
        OutputFile file("B_av.out");
        file.print(global.b_phi_average);
        file.print(global.bpolav);
        file.close();
    }
}

}  // namespace nuva
