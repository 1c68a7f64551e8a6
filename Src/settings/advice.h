// What a stop or a warning tells a run to change where several layers give the same advice: what
// relaxes a level, and which keys place the box that must hold the plasma.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace nuva {

/// What a run whose level diverged can change in its relaxation: the fixed factor where it relaxed
/// that level, and otherwise the switch that puts it in place of the automatic schedule. A
/// one-fluid start names the keys of its own.
std::string relaxation_advice(const Settings& settings, bool fixed_factor);

/// The texts of one message for each box that a run can have.
struct BoxTexts {
    std::string_view eqdsk_file;  ///< the box comes from the G-EQDSK file, fitted or not
    std::string_view fitted;      ///< `grid_type` fits it to the boundary of the input
    std::string_view own;         ///< x_size, z_size, rcenter and zcenter place it
};

/// The text for the box in use. The G-EQDSK file decides first: it gives the box, and the boundary
/// to which `grid_type` may fit it, so that its keys move neither.
std::string_view for_box(const Settings& settings, const BoxTexts& texts);

}  // namespace nuva
