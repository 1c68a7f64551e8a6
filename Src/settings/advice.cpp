/*
 * Both functions choose the wording of a message from the settings and keep no state.
 */
#include "settings/advice.h"

#include <string_view>

#include "base/number_form.h"

namespace nuva {

std::string relaxation_advice(const Settings& settings, bool fixed_factor) {
    const std::string_view suffix = settings.starts_two_fluid ? "_0" : "";
    std::string lower = concat("lower fix_orp", suffix, ", or check the profiles");
    if (fixed_factor) return lower;
    // With starts_two_fluid set this gives "set accelerate_0 = .false. and lower fix_orp_0, or
    // check the profiles".
    return concat("set accelerate", suffix, " = .false. and ", lower);
}

std::string_view for_box(const Settings& settings, const BoxTexts& texts) {
    if (settings.input_eqdsk) return texts.eqdsk_file;
    return settings.box_fitted ? texts.fitted : texts.own;
}

}  // namespace nuva
