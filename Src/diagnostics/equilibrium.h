// A solved equilibrium: what the solver hands on, and what every later stage starts from.
#pragma once

#include "geometry/boundary.h"
#include "geometry/grid.h"
#include "profiles/fields.h"
#include "profiles/profiles.h"
#include "profiles/two_fluid_profiles.h"
#include "settings/settings.h"

namespace nuva {

struct Equilibrium {
    Settings settings;  ///< with the box as it was fitted
    Boundary boundary;  ///< with the inner interface where the solve left it
    RunState state;
    Grid grid;
    Fields fields;  ///< `rho` is filled in two-fluid runs too
    int mir = 0;    ///< column of the flux maximum
    int miz = 0;    ///< row of the flux maximum

    Point axis() const { return grid.point(mir, miz); }
    double psi_axis() const { return fields.psi(mir, miz); }
    Profiles profiles() const { return {settings, state}; }
    TwoFluidProfiles two_fluid_profiles() const { return {settings, state}; }
};

}  // namespace nuva
