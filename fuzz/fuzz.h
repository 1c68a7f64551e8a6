// The frame of a fuzz target: whatever the bytes, a reader either returns or throws a Stop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/stop.h"

namespace nuva {

/// Each target defines this.
void read_bytes(std::string_view bytes);

}  // namespace nuva

// NOLINTNEXTLINE(misc-definitions-in-headers): each target includes this header once
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        nuva::read_bytes({reinterpret_cast<const char*>(data), size});
    } catch (const nuva::Stop&) {
    }
    return 0;
}
