// Arbitrary bytes as a replay file: refused naming the event, or events whose
// frames are in order and whose positions are finite and on a sane scale.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/replay.h"
#include "tools/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<app::ReplayEvent> events;
    std::string error;
    if (!app::ParseReplay(std::string(fuzz::Text(data, size)), "fuzz.json", events, error)) {
        if (error.empty() || !events.empty()) __builtin_trap();
        return 0;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const app::ReplayEvent& e = events[i];
        if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y) ||
            std::fabs(e.position.x) > app::kMaxReplayCoordinate ||
            std::fabs(e.position.y) > app::kMaxReplayCoordinate || e.frame < 0 ||
            (i > 0 && e.frame < events[i - 1].frame))
            __builtin_trap();
    }
    return 0;
}
