#pragma once
// Shared by the fuzz targets: the input as text, and the log emptied around
// each run (it keeps every line, which would grow without end).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

struct QuietLog {
    QuietLog() { engine::Log::Clear(); }
    ~QuietLog() { engine::Log::Clear(); }
};

}  // namespace fuzz
