#include "driver/readinput.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/files.h"
#include "base/stop.h"
#include "driver/readeqdsk.h"
#include "geometry/shapes.h"
#include "output/result_files.h"
#include "profiles/two_fluid_profiles.h"
#include "settings/read_settings.h"
#include "settings/validate.h"
#include "solver/level_sizes.h"

namespace nuva {
namespace {

/// With a table for either species and none for their sum, the sum is tabulated. Only the tables
/// that each bring their own abscissae are summed so.
void tabulate_total_pressure(Settings& settings) {
    constexpr int kRows = 40;
    if (settings.numerical_opt != 1 || settings.numerical_p_iso ||
        !(settings.numerical_p_e || settings.numerical_p_i)) {
        return;
    }

    const TwoFluidProfiles profiles(settings, initial_state(settings));
    std::vector<double> fluxes;
    std::vector<double> pressures;
    for (int k = 0; k < kRows; ++k) {
        fluxes.push_back(k / (kRows - 1.0));
        const double psi = fluxes.back() * profiles.state().psic;
        pressures.push_back(profiles.p_i_ofpsi(psi) + profiles.p_e_ofpsi(psi));
    }
    settings.p_iso_data = interp_setup(fluxes, pressures, kTableOrder);
    settings.numerical_p_iso = true;
    settings.p_iso_summed = true;
}

void warn_of_edge_rotation(const Settings& settings, Console& console) {
    const BcType type = settings.bc_type;
    const bool checked = type == BcType::plain_edge_flow || type == BcType::mirror_edge_flow ||
                         type == BcType::coarse_mirror_edge_flow || type == BcType::coarse_limited;
    if (!checked || settings.numerical_psi_diff) return;
    if (Profiles(settings, initial_state(settings)).omegaofpsi(0.0) == settings.omega_0) return;
    console.print("WARNING: for bc_type = ", code(type));
    console.print("omega_0 is different from omegaofpsi(0)");
    console.pause();
}

/// A plasma whose axis flux is near the normaliser of the first guess is solved correctly, so such
/// a run goes on.
void warn_of_smoothed_first_level(const Settings& settings, Console& console) {
    const std::string note = smoothed_first_level_note(settings);
    if (note.empty()) return;
    console.warn(concat("warning: ", note, "; a plasma whose axis flux is near ",
                        initial_state(settings).psi_max, " is solved correctly all the same"));
}

/// The file that the run reads is none that it writes, under whatever name or link it is given,
/// and no draft of one, which is written from its start. Only the G-EQDSK files of one fluid
/// replace the one that they were read from, by design and once the run has succeeded.
void check_eqdsk_file(const Settings& settings) {
    const auto refuse_if_read = [&](const std::string& file, std::string_view role) {
        std::error_code absent;  // a file that is not there is not the one read
        if (!std::filesystem::equivalent(settings.eqdsk_file, file, absent)) return;
        throw Stop(concat(kInputFile, ": eqdsk_file is \"", settings.eqdsk_file,
                          "\" and must not be the file ", file, ", which the run ", role,
                          ": copy it under another name and give eqdsk_file that name"));
    };
    const ResultFiles files = result_files(settings);
    for (const std::string& log : files.logs) refuse_if_read(log, "writes");
    for (const std::string& name : files.results) {
        if (name != kGeqdskFile && name != kGeqdskInputFile) refuse_if_read(name, "writes");
        refuse_if_read(draft_of(name), concat("writes and then renames to ", name));
    }
}

}  // namespace

std::string smoothed_first_level_note(const Settings& settings) {
    const std::optional<int> size = smoothed_first_level(settings);
    if (!size) return {};
    return concat("the first grid", settings.two_fluid() ? " of the one-fluid start" : "", ", of ",
                  *size, " points, is smoothed (n_min = ", settings.n_min,
                  ", inter_switch = ", settings.inter_switch,
                  "), and the smoothed solver does not renew psi_max, so every law stays "
                  "normalised by psi_max = ",
                  initial_state(settings).psi_max,
                  " and not by the axis flux: lower n_min or raise inter_switch so that a grid of "
                  "fewer than inter_switch points comes first");
}

bool check_flow(const Settings& settings) {
    constexpr int kSteps = 201;
    const Profiles profiles(settings, initial_state(settings));
    for (int k = 0; k <= kSteps; ++k) {
        const double psi = static_cast<double>(k) / kSteps * profiles.state().psic;
        if (profiles.mach_theta(psi) != 0.0 || profiles.mach_phi(psi) != 0.0) return false;
    }
    return true;
}

Input readinput(Console& console) {
    Input input{parse_settings(read_file(kInputFile)), {}};
    Settings& settings = input.settings;
    // Whatever the tables and the G-EQDSK file have to say comes after these lines.
    announce_knot_spacing(console);
    read_selected_tables(settings, console);
    validate_solve(settings);
    if (settings.input_eqdsk) check_eqdsk_file(settings);
    // The pressure checks take the total that the run will use.
    tabulate_total_pressure(settings);
    if (!settings.input_eqdsk) validate(settings);

    // The rotation is checked against the input file's own settings.
    warn_of_edge_rotation(settings, console);
    if (settings.input_eqdsk) {
        input.boundary = readeqdsk(settings, console);
        validate(settings);
    }
    settings.static_equi =
        settings.enforce_static == 0 ? check_flow(settings) : settings.enforce_static == 1;

    if (!settings.input_eqdsk) input.boundary = set_triangularity(settings);
    settings.tri_type = input.boundary.tri_type;
    if (settings.write_all && settings.tri_type != Shape::rectangle &&
        settings.tri_type != Shape::ellipse) {
        settings.a_elps = get_minor_radius(input.boundary);
    }
    warn_of_smoothed_first_level(settings, console);
    return input;
}

}  // namespace nuva
