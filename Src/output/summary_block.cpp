#include "output/summary_block.h"

#include "base/constants.h"

namespace nuva {
namespace {

constexpr NumberForm kValueForm = scientific_form(18, 8);

// The result is a view into the characters of `label` and must not outlive them. For " R0 [M]" the
// first kept index is 1 and the last 6, so 6 + 1 - 1 = 6 characters remain. A label of blanks
// alone gives an empty view.
std::string_view trimmed(std::string_view label) {
    const std::size_t first = label.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return label.substr(first, label.find_last_not_of(' ') + 1 - first);
}

constexpr std::string_view kBanner = R"(
 *************************************

 SOME QUANTITIES AND THEIR MKSA VALUES

 *************************************

)";

}  // namespace

void outmksa(OutputFile& file, const Equilibrium& equilibrium, const QProfile& q,
             const GlobalQuantities& global, Banner banner) {
    // A value is named by its label, the second of a pair as the second.
    const auto form = [&](double value, std::string_view label, std::string_view which) {
        return kValueForm(file.checked(value, Precision::full, [&] {
            return Quantity{concat(which, "the summary's \"", trimmed(label), "\""), ""};
        }));
    };
    const auto single = [&](double value, std::string_view label) {
        file.write(concat(form(value, label, ""), label, "\n"));
    };
    const auto pair = [&](double first, std::string_view label, double second) {
        file.write(concat(form(first, label, ""), label,
                          form(second, label, "the second value of "), "\n"));
    };
    // Takes the value in SI units and divides it here, so `unit` must not be 0. With an axis at
    // 2.1 m and r0 = 2 m the line reads 1.05, label, 2.1.
    const auto scaled = [&](double value, double unit, std::string_view label) {
        pair(value / unit, label, value);
    };
    const double r0 = equilibrium.settings.rmajor;
    const double b0 = equilibrium.settings.b_phi_zero;
    const double psi_axis = equilibrium.psi_axis();
    const Extent& edge = global.edge;

    file.write("\n");
    if (banner == Banner::with) file.write(kBanner);
    single(r0, " R0 [M]");
    single(b0, " B0 [T]");
    scaled(equilibrium.axis().x, r0, " R of magnetic axis --> [M]   ");
    scaled(equilibrium.axis().z, r0, " Z of magnetic axis --> [M]   ");
    scaled(psi_axis, r0 * r0 * b0, " psi-axis --> [T M**2] ");
    scaled(kTwoPi * psi_axis, r0 * r0 * b0, " 2*pi*psi-axis -->     ");
    // By Ampère's law a field times a length over the permeability is a current, which makes the
    // quotient a pure number.
    scaled(global.curr, r0 * b0 / equilibrium.settings.mu_mag, " toroidal current --> [A] ");
    single(global.betapol, " poloidal beta");
    single(global.betator, " toroidal beta");
    single(global.betastar, " beta* (sqrt(<P**2>))");
    single(global.betator, " beta_exp=<P>*2*mu0/B0**2");
    single(0.0, " li (not computed in NUVA)");
    single(q.q_c, " q_0");
    single(q.qe, " q_edge");
    // A boundary without a curve has no aspect ratio; 0 stands for it, as for li.
    const double aspect_ratio = global.inv_aspect_ratio > 0.0 ? 1.0 / global.inv_aspect_ratio : 0.0;
    // The two numbers are reciprocals, not one value in two units, hence `pair`: an inverse ratio
    // of 0.25 prints 4 and 0.25.
    pair(aspect_ratio, " aspect ratio ; a/R= ", global.inv_aspect_ratio);
    single(global.shape_ellipticity, " b/a ");
    scaled(global.volume, cube(r0), " volume -> ");
    scaled(global.area, square(r0), " area   -> ");
    pair(1.0, " LENGTH -> not implemented, yet", 1.0);
    scaled(edge.r_min, r0, " R_min -> R_min [m] ");
    scaled(edge.r_max, r0, " R_max -> R_max [m] ");
    scaled(edge.z_min, r0, " z_min -> z_min [m] ");
    scaled(edge.z_max, r0, " ZMAX -> ZMAX [m] ");
    // Centre and half-width of the radial extent: edges at 1.5 m and 2.5 m with r0 = 2 m give 2 m
    // here (1 normalised) and 0.5 m below (0.25).
    scaled(0.5 * (edge.r_min + edge.r_max), r0, " R_geom -> R_geom [m] ");
    scaled(0.5 * (edge.r_max - edge.r_min), r0, " minor radius -> a [m] ");
}

}  // namespace nuva
