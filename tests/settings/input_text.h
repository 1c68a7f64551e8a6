// Input files for the tests of the readers.
#pragma once

#include <map>
#include <string>

namespace nuva::test {

/// Items by the name of their group, without "input_".
using Items = std::map<std::string, std::string>;

/// A usable input file with one line per group; `items` follow the group's own and override them.
inline std::string input_text(Items items = {}) {
    const std::pair<std::string, std::string> groups[] = {
        {"which", ""},
        {"triangularity", "a_elps=1 b_elps=1.5"},
        {"constants", "rmajor=3 rcenter=3 x_size=2.2 z_size=3.2 eq_type=1 mass=2 ev=1"},
        {"flow", ""},
        {"magnetic", "b_phi_zero=2 fc_o_fv=1.5 mu_mag=0.25"},
        {"p_d_profile", "gamma=2 dcenter=8 de_o_dc=0.5 beta_center=0.5 pe_o_pc=0.25"},
        {"numerical", "numerical_opt=1"},
        {"solver", "max_it=1"},
        {"gravity", ""},
        {"output", ""},
    };
    std::string text;
    for (const auto& [name, own] : groups) {
        text += "&input_" + name + ' ' + own + ' ' + items[name] + " /\n";
    }
    return text;
}

}  // namespace nuva::test
