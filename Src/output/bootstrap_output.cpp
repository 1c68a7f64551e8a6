/*
 * Writes the bootstrap currents and the resistivities of the flux surfaces as line plots, each
 * table once over ψ and once over R. bootstrap_output() checks the inputs, then chooses the
 * current columns by option. write_plots() opens each file with its header and passes it on with a
 * row printer, which receives the abscissa and a surface index k. Column titles and row printers
 * are tied only by their order, so they must change together.
 */
#include "output/bootstrap_output.h"

#include <string>

#include "base/stop.h"
#include "output/surface_files.h"
#include "output/tecplot.h"

namespace nuva {
namespace {

constexpr NumberForm kRowForm = exponent_form(16, 10);
constexpr int kVariablesWidth = 130;

constexpr std::string_view kCurrentTitle =
    R"(TITLE="Bootstrap current for solution of GS equation with flow")";
// The abscissa is missing here because write_plots() puts it in front; the rest follows the order
// of the values in write_currents().
constexpr std::string_view kSauterColumns =
    R"("J_BS_0", "J_BS", "f_BS", "<J_par B>", "J_BS_0_CHEASE", "J_BS_CHEASE")";
constexpr std::string_view kAllColumns =
    R"("J_BS_0", "J_BS", "f_BS", "<J_par B>", "J_BS_0_CHEASE",  "J_BS_CHEASE", )"
    R"("J_BS_MOMENT", "f_BS_MOMENT")";

constexpr std::string_view kResistivityTitle =
    R"(TITLE="Neoclassical resistivity for solution of GS equation with flow")";
constexpr std::string_view kResistivityColumns =
    R"("sigma Spitzer", "sigma_Sauter", "sigma_MOMENT")";

/// Writes a table of the surfaces twice: over ψ and over R.
void write_plots(const std::string& stem, std::string_view title, std::string_view columns,
                 std::span<const FluxSurface> surfaces, const SurfaceRow& print_row) {
    const auto open = [&](std::string_view suffix, std::string_view abscissa, std::size_t rows) {
        const std::string variables = concat("Variables =\"", abscissa, " \",", columns);
        return open_line_plot(concat(stem, suffix), title,
                              right_justified(variables, kVariablesWidth), rows);
    };
    write_over_psi(open(".plt", "psi", surfaces.size()), surfaces, print_row);
    // The table over R is opened for two rows per surface, so 50 surfaces announce 100 rows.
    write_over_r(open("_R.plt", "R", 2 * surfaces.size()), surfaces, print_row);
}

void write_currents(const MagneticOutput& magnetic, std::span<const BootstrapSurface> surfaces,
                    bool with_moment) {
    // The same k picks the current and the surface input, so both arrays must be in the order of
    // the traced surfaces.
    const auto print_row = [&](OutputFile& file, double x, std::size_t k) {
        const BootstrapCurrent& j = magnetic.bootstrap.j_boot[k];
        const double jparb = surfaces[k].jparb_ave;
        if (with_moment) {
            file.print_row(kRowForm, {x, j.j_bs_0, j.j_bs, j.f_bs, jparb, j.j_bs_0_chease,
                                      j.j_bs_chease, j.j_bs_moment, j.f_bs_moment});
        } else {
            file.print_row(kRowForm,
                           {x, j.j_bs_0, j.j_bs, j.f_bs, jparb, j.j_bs_0_chease, j.j_bs_chease});
        }
    };
    // The titles hang on the same flag as the rows; otherwise a header would name eight quantities
    // above rows that hold six, or the reverse.
    write_plots("bootstrap", kCurrentTitle, with_moment ? kAllColumns : kSauterColumns,
                magnetic.traced.surfaces, print_row);
}

}  // namespace

void bootstrap_output(const MagneticOutput& magnetic, std::span<const BootstrapSurface> surfaces,
                      BootstrapOption bootstrap_option) {
    const std::size_t enq = magnetic.traced.enq();
    // Checked before any file is opened, since the row printer indexes both arrays by surface
    // without a check of its own.
    if (magnetic.bootstrap.j_boot.size() != enq || surfaces.size() != enq) {
        throw Stop("the bootstrap files need write_all = .true. and the inputs of every surface");
    }

    if (bootstrap_option == BootstrapOption::moment) {
        // With the moment option alone these two files get neither header nor rows.
        OutputFile("bootstrap.plt").close();
        OutputFile("bootstrap_R.plt").close();
    } else {
        write_currents(magnetic, surfaces, bootstrap_option == BootstrapOption::both);
    }
    // The resistivity is written whichever option is chosen, with all three models side by side.
    write_plots("neoclass_res", kResistivityTitle, kResistivityColumns, magnetic.traced.surfaces,
                [&](OutputFile& file, double x, std::size_t k) {
                    const Resistivity& eta = magnetic.bootstrap.el_resistivity[k];
                    file.print_row(kRowForm, {x, eta.spitzer, eta.sauter, eta.moment});
                });
}

}  // namespace nuva
