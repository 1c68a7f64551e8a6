// Fields at full precision, from which a later run can go on. "<name>bin.out" holds one record for
// each point, i fastest: a 64-bit real between two 32-bit lengths of 8, all little-endian. The grid
// size is in "NUVA_n.dat", which the set writes and replaces last: a draft of it left behind means
// that the set may have been replaced only in part.
#pragma once

#include <string>
#include <string_view>

#include "base/field.h"
#include "base/files.h"

namespace nuva {

inline constexpr const char* kGridSizeFile = "NUVA_n.dat";

/// "<name>bin.out", the file of the field `name`.
std::string restart_file(std::string_view name);

void write_restart_data(FileReplacement& files, const Field& field, std::string_view name);
void write_restart_size(FileReplacement& files, int nx, int nz);

/// Stops the run unless the file holds exactly n × n sound records. Its size is checked before
/// anything is read.
Field read_restart_data(int n, std::string_view name);
Field parse_restart_data(std::string_view bytes, int n, const std::string& file);

/// Also stops the run when a replacement of the set was cut short.
int read_restart_size();
int parse_restart_size(std::string_view text);

}  // namespace nuva
