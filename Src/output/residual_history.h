// The residual sums of every iteration of a run, level after level. They are the run's log: a user
// watches them while it goes on, and after a failure they show how it went.
#pragma once

#include "base/files.h"

namespace nuva {

struct ResidualHistory {
    OutputFile flux = OutputFile::log("residual.dat");          ///< of the equation for ψ
    OutputFile psi_diff = OutputFile::log("residual_FGS.dat");  ///< two-fluid runs only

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
