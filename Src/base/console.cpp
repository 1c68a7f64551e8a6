/*
 * Flushes after every line, so that text is visible before a pause blocks or the run ends.
 */
#include "base/console.h"

#include <istream>
#include <limits>
#include <ostream>

namespace nuva {

void Console::write_line(std::string_view line) { *out_ << line << '\n' << std::flush; }

void Console::warn(std::string_view message) {
    *err_ << "nuva2: " << message << '\n' << std::flush;
}

void Console::pause(std::string_view message) {
    if (!message.empty()) *err_ << "PAUSE " << message << '\n' << std::flush;
    if (keyboard_ == nullptr) return;
    *err_ << "Press return to continue.\n" << std::flush;
    // Discards the whole typed line, however long, so that none of it answers the next pause.
    keyboard_->ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

}  // namespace nuva
