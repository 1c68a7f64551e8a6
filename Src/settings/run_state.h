// The few numbers that the solve moves and that every later stage reads.
#pragma once

namespace nuva {

struct RunState {
    double psic = 0.1;      ///< flux on the magnetic axis [T m²]
    double psic_13 = 0.1;   ///< flux that normalises the pressure laws
    double big_psic = 0.1;  ///< largest ion flux of a two-fluid solve
    double psi_max = 0.1;   ///< flux that normalises the other laws and the tables

    double mach_theta_max = 0.0;  ///< amplitude of the poloidal Mach number, as limited or raised
    double psi_degen = 0.0;      ///< flux at which the light and the heavy density root are closest
    double big_psi_degen = 0.0;  ///< ion flux at the same point
    double delta_bern = 0.0;     ///< 1/width² of the Gaussian that smooths the density step

    // The inner interface of the two-curve model.
    double psi_e = 0.0;     ///< its flux
    double fraction = 0.0;  ///< normalised flux below which the profiles keep their edge values
    double inorm = 0.0;     ///< its last relative move
};

}  // namespace nuva
