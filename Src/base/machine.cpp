/*
 * Answers from the POSIX calls isatty and sysconf.
 */
#include "base/machine.h"

#include <unistd.h>

namespace nuva {

bool standard_input_is_terminal() { return isatty(STDIN_FILENO) == 1; }

bool fits_in_memory(double bytes) {
    const auto pages = static_cast<double>(sysconf(_SC_PHYS_PAGES));
    const auto page_size = static_cast<double>(sysconf(_SC_PAGESIZE));
    // sysconf gives -1 for an unknown page count, which then refuses nothing.
    return pages <= 0.0 || bytes <= pages * page_size;
}

}  // namespace nuva
