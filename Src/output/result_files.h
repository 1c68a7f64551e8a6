// The names under which a run writes into its working directory, so that a file that it reads can
// be told apart from them before anything is written.
#pragma once

#include <string>
#include <vector>

#include "settings/settings.h"

namespace nuva {

/// The G-EQDSK files of a one-fluid run: the full layout, and the reduced one for a later run.
inline constexpr const char* kGeqdskFile = "eqdsk_NUVA.out";
inline constexpr const char* kGeqdskInputFile = "eqdsk_NUVA_for_input.out";

/// The files that a run with these settings writes: each of `results` first as its `draft_of`,
/// which then takes its name, and each of `logs` under its own name from the start. A file that
/// only some courses of the run write is listed too.
struct ResultFiles {
    std::vector<std::string> results;
    std::vector<std::string> logs;
};

ResultFiles result_files(const Settings& settings);

}  // namespace nuva
