/*
 * Turns the input file into the settings of a run: the keys are parsed first, then the tables they
 * select are loaded into the same Settings object. The order matters, because a step may clear
 * switches or change `bc_type` before a later step tests them. An unsupported boundary type is
 * replaced with a warning, while a `numerical_opt` below 1 stops a run that asks for profile
 * tables.
 */
#include "settings/read_settings.h"

#include <algorithm>
#include <array>

#include "base/files.h"
#include "base/stop.h"
#include "settings/selected_tables.h"

namespace nuva {
namespace {

constexpr std::array kKnownEqTypes{1, 3, 10};

/// The values of `tri_type` that may have ghost points.
constexpr std::array kGhostPointShapes{0, 8, 9, 18, 88};

bool is_listed(int value, const auto& list) { return std::ranges::find(list, value) != list.end(); }

void clear_table_switches(Settings& s) {
    s.numerical_n = s.numerical_p_iso = s.numerical_p_e = s.numerical_p_i = false;
    s.numerical_f = s.numerical_omega = s.numerical_mtheta = false;
    s.numerical_psiprim = s.numerical_psi_diff = false;
}

// Types below 3 pass with every shape, and the listed shapes pass with every type. Otherwise only
// type 7 passes, with `tri_type` 13 or -1, so type 8 on a rectangle becomes 1.
bool shape_supports_bc_type(const Settings& s) {
    if (s.bc_type < BcType::mirror || is_listed(code(s.tri_type), kGhostPointShapes)) return true;
    return s.bc_type == BcType::flux_with_vacuum &&
           (s.two_curve() || s.tri_type == Shape::rectangle);
}

void check_combinations(Settings& s, Console& console) {
    if (!is_listed(s.eq_type, kKnownEqTypes)) console.print("error in eq_type :  ", s.eq_type);
    if (!shape_supports_bc_type(s)) {
        console.print("warning, option not yet implemented for");
        console.print("bc_type =", code(s.bc_type), "and tri_type =", code(s.tri_type));
        console.print("bc_type changed to 1");
        s.bc_type = BcType::plain;
    }
}

void read_profiles(Settings& s) {
    if (s.numerical_opt < 1) {
        throw Stop(concat(kInputFile, ": error in numerical_opt: it is ", s.numerical_opt,
                          " and must be 1 or 2 when numerical is set"));
    }
    if (s.numerical_opt == 1) {
        read_numerical(s);
    } else {
        read_numerical_super(s);
    }
}

}  // namespace

void read_selected_tables(Settings& settings, Console& console) {
    // Must come before read_numerical_bc, which tests `numerical_psi_diff`.
    if (!settings.numerical) clear_table_switches(settings);
    read_numerical_bc(settings);
    // Must come before read_profiles: once a `bc_type` of 5 is reset to 1, "psiprim.dat" is not
    // read.
    if (!settings.input_eqdsk) check_combinations(settings, console);
    // A `grid_type` of -13 counts too: -(-13 + 10) = 3.
    if (spacing_of(settings.grid_type) == GridType::tabulated) read_grid(settings);
    if (settings.numerical) read_profiles(settings);
}

Settings read_settings(Console& console) {
    Settings settings = parse_settings(read_file(kInputFile));
    read_selected_tables(settings, console);
    return settings;
}

}  // namespace nuva
