// Where the bootstrap models leave their results, one row for each flux surface. The global
// quantities take their bootstrap totals from it.
#pragma once

#include <vector>

namespace nuva {

/// Currents are flux-surface averages ⟨J B⟩ [A T/m²]; fractions are of ⟨J_par B⟩.
struct BootstrapCurrent {
    // The Sauter fits.
    double j_bs_0 = 0.0;  ///< without collisions
    double j_bs = 0.0;
    double f_bs = 0.0;
    double j_bs_0_chease = 0.0;  ///< `j_bs_0` times μ/|B0|³
    double j_bs_chease = 0.0;

    // The moment method.
    double j_bs_moment = 0.0;
    double f_bs_moment = 0.0;
};

/// Parallel resistivity [Ω m].
struct Resistivity {
    double spitzer = 0.0;
    double sauter = 0.0;
    double moment = 0.0;
};

struct BootstrapTable {
    BootstrapTable() = default;
    explicit BootstrapTable(std::size_t enq) : j_boot(enq), el_resistivity(enq) {}

    std::vector<BootstrapCurrent> j_boot;
    std::vector<Resistivity> el_resistivity;
};

}  // namespace nuva
