#include "fuzz.h"
#include "output/restart_files.h"

/// The first line stands for the file with the grid size, the rest for a field.
void nuva::read_bytes(std::string_view bytes) {
    const std::size_t end = bytes.find('\n');
    const int n = parse_restart_size(bytes.substr(0, end));
    parse_restart_data(bytes.substr(end + 1), n, "field");
}
