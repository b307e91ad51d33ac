#pragma once
// Replay files: timed input for headless runs.
//   {"events": [{"frame": 3, "type": "down", "x": 640, "y": 360},
//               {"frame": 4, "type": "move", "x": 650, "y": 360},
//               {"frame": 9, "type": "up",   "x": 650, "y": 360},
//               {"frame": 12, "type": "key", "key": "back"},
//               {"frame": 20, "type": "screenshot"}]}
// Positions are screen pixels, origin at the lower-left corner, y up (the
// convention of the dump's camera). An event is fed before its frame runs.
#include <string>
#include <vector>

#include "engine/input.h"

namespace app {

struct ReplayEvent {
    int frame = 0;
    enum class Kind { Down, Move, Up, Key, Screenshot } kind = Kind::Move;
    engine::Vec2 position{};
    engine::Key key = engine::Key::Back;
};

// Largest distance from the origin a pointer event may have, in pixels.
constexpr double kMaxReplayCoordinate = 100000;

// Reads a replay; false with error naming the file and the event when it is bad.
bool LoadReplay(const std::string& path, std::vector<ReplayEvent>& out, std::string& error);
bool ParseReplay(const std::string& text, const std::string& name, std::vector<ReplayEvent>& out,
                 std::string& error);

}  // namespace app
