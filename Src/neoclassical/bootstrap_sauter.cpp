/*
 * Evaluates the Sauter fits on each surface. fill_row derives the effective charge, gets the
 * conductivities and coefficients from it, weighs the plasma gradients with them and writes
 * currents in two normalisations. get_bootstrap2 then resets a row that is not finite and reports
 * it. The moment columns are left as they are, so the two models can fill the table in either
 * order.
 */
#include <cmath>

#include "base/constants.h"
#include "neoclassical/bootstrap.h"
#include "neoclassical/sauter.h"

namespace nuva {
namespace {

constexpr double kImpurityCharge = 6.0;

double effective_charge(const Profiles& profiles, double psi) {
    const Settings& settings = profiles.settings();
    // The absolute value keeps a negative ratio from giving NaN under a fractional exponent. With
    // z_eff_0 = 1.5, delta_z_eff = 0.5, an exponent of 2 and a ratio of 0.5, the charge is 1.625.
    const double flux = std::abs(psi / profiles.state().psic);
    return settings.z_eff_0 + settings.delta_z_eff * std::pow(flux, settings.z_eff_exp);
}

/// ⟨J B⟩/(F p), Eq. (5) of the paper. It has no minus sign because ψ falls outwards.
double gradient_sum(const SauterCoefficients& c, const SurfacePlasma& s, double pe_ov_p) {
    // The density slope acts on the whole pressure, whereas each temperature slope counts only
    // with the share of its own species.
    return c.l31 * s.boot_neprim / s.boot_ne +
           pe_ov_p * (c.l31 + c.l32) * s.boot_teprim / s.boot_te +
           (1.0 - pe_ov_p) * (c.l31 + c.alfa * c.l34) * s.boot_tiprim / s.boot_ti;
}

/// Fills the Sauter columns of one row, and tells whether they are all finite.
bool fill_row(const Profiles& profiles, const BootstrapSurface& s, BootstrapCurrent& current,
              Resistivity& resistivity) {
    const Settings& settings = profiles.settings();
    const double zeff = effective_charge(profiles, s.psival);
    const SurfaceShape shape{std::abs(s.qval), s.boot_rcenter, s.inv_asp_ratio};

    const Conductivity sigma = sigmaneo(s.eff_trap, s.boot_ne, s.boot_te, zeff, shape);
    resistivity.spitzer = 1.0 / sigma.sigsptz;
    resistivity.sauter = 1.0 / sigma.signeo;

    // Neutrality and Zeff fix both ion densities: n_i + 6 n_c = n_e and n_i + 36 n_c = Zeff n_e.
    // For Zeff = 2 the main ions make up 0.8 n_e.
    const double main_ions = s.boot_ne * (kImpurityCharge - zeff) / (kImpurityCharge - 1.0);
    const BootstrapCoefficients coefficients = bootstrap_coeffs(
        s.eff_trap, shape,
        {.te = s.boot_te, .ne = s.boot_ne, .ti = s.boot_ti, .ni = main_ions, .zeff = zeff});
    const double collisionless = gradient_sum(coefficients.collisionless, s, settings.pe_ov_p);
    const double collisional = gradient_sum(coefficients.collisional, s, settings.pe_ov_p);

    const double f = settings.rmajor * profiles.bzero(s.psival);
    // Multiplies back the F p by which gradient_sum is divided.
    const double scale = f * (s.boot_pe + s.boot_pi);
    // The total pressure is rebuilt here from the electron pressure and its share, so `pe_ov_p`
    // must not be 0.
    const double normalised_scale = f * s.boot_ne * s.boot_te * settings.ev * settings.mu_mag /
                                    (settings.pe_ov_p * cube(std::abs(settings.b_phi_zero)));
    current.j_bs_0 = scale * collisionless;
    current.j_bs = scale * collisional;
    current.f_bs = s.fraction_of_current(current.j_bs);
    current.j_bs_0_chease = normalised_scale * collisionless;
    current.j_bs_chease = normalised_scale * collisional;
    // An infinity or NaN in any summed term survives the addition, since opposite infinities give
    // NaN, so one test covers them.
    return std::isfinite(current.j_bs_0 + current.j_bs + current.f_bs + current.j_bs_chease +
                         resistivity.spitzer + resistivity.sauter);
}

}  // namespace

std::vector<SurfaceFailure> get_bootstrap2(const Profiles& profiles,
                                           std::span<const BootstrapSurface> surfaces,
                                           BootstrapTable& table) {
    std::vector<SurfaceFailure> failures;
    for (std::size_t k = 0; k < surfaces.size(); ++k) {
        BootstrapCurrent& current = table.j_boot.at(k);
        Resistivity& resistivity = table.el_resistivity.at(k);
        if (fill_row(profiles, surfaces[k], current, resistivity)) continue;

        // fill_row has already written its values by the time it reports failure. Rebuilding the
        // row from the moment results alone returns the other columns to their defaults.
        current = {.j_bs_moment = current.j_bs_moment, .f_bs_moment = current.f_bs_moment};
        resistivity = {.moment = resistivity.moment};
        failures.push_back(
            {k, concat("the fits are not finite: they need a Zeff (here ",
                       effective_charge(profiles, surfaces[k].psival),
                       ") above 0 and at most 6, positive temperatures and a b_phi_zero")});
    }
    return failures;
}

}  // namespace nuva
