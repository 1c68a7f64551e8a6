// All that is known of the flux surfaces of an equilibrium, gathered in one step.
#pragma once

#include <vector>

#include "diagnostics/bootstrap_inputs.h"
#include "diagnostics/bootstrap_table.h"
#include "diagnostics/field_extrema.h"
#include "diagnostics/normal_velocity.h"
#include "diagnostics/q_profile.h"
#include "diagnostics/surface_average.h"

namespace nuva {

struct MagneticOutput {
    FluxSurfaces traced;
    QProfile q{};
    std::vector<NormalVelocity> normal_velocities{};

    // With `write_all` one entry for each surface, and otherwise empty.
    std::vector<FieldExtrema> extrema{};
    std::vector<BootstrapInputs> bootstrap_inputs{};
    AveragingTables averages{};  ///< with the weight 1/Bpol
    BootstrapTable bootstrap{};  ///< all 0 until a bootstrap model fills it
};

MagneticOutput magnetic_output(const Equilibrium& equilibrium, const DerivedFields& fields,
                               Console& console);

}  // namespace nuva
