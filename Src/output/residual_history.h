// The residual sums of every iteration of a run, level after level.
#pragma once

#include "base/files.h"

namespace nuva {

struct ResidualHistory {
    OutputFile flux{"residual.dat"};          ///< of the equation for ψ
    OutputFile psi_diff{"residual_FGS.dat"};  ///< two-fluid runs only

    void flush() {
        flux.flush();
        psi_diff.flush();
    }
    void close() {
        flux.close();
        psi_diff.close();
    }
};

}  // namespace nuva
