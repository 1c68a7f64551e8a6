// The plasmas on which the moment method is tested.
#pragma once

#include "neoclassical/neoclass.h"

namespace nuva::test {

inline constexpr std::size_t kIons = 0;
inline constexpr std::size_t kElectrons = 1;

/// Deuterium at 5 keV in the banana regime, with n'/n = -1 and T'/T = -2.
inline NeoclassInput deuterium(int moment_order = 2) {
    NeoclassInput input;
    input.moment_order = moment_order;
    for (const double amu : {2.0, 5.446e-4}) {
        input.isotopes.push_back({amu, 5.0, -10.0, {{5e19, -7.5e20}}});
    }
    input.trapped_fraction = 0.45;
    input.f_hat = -20.0;
    input.b2_avg = 6.25;
    input.inv_b2_avg = 0.1624;
    input.grad_rho2_b2_avg = 0.16;
    input.n_grad_theta = 1.0 / 6.0;
    input.e_dot_b_avg = 1.0;
    return input;
}

/// The same with five- and sixfold charged carbon, still neutral, and both kinds of viscosity.
inline NeoclassInput with_carbon(int moment_order) {
    NeoclassInput input = deuterium(moment_order);
    input.isotopes[kIons].charge_states[0] = {5e19 - 5.0 * 2e17 - 6.0 * 8e17, -6e20};
    input.isotopes.push_back({12.0, 5.0, -7.0, {{}, {}, {}, {}, {2e17, 1e18}, {8e17, -9e18}}});
    input.ps_factors = {5e-4, 2e-5, 1e-6};
    return input;
}

}  // namespace nuva::test
