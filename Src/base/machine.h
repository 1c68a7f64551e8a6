// The two things that a run asks of the operating system beyond the standard library.
#pragma once

namespace nuva {

bool standard_input_is_terminal();

/// False if the machine has less memory than this. A system that promises more than it has would
/// otherwise kill the run where it should have refused an allocation.
bool fits_in_memory(double bytes);

}  // namespace nuva
