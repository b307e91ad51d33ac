#pragma once
// SDL events into the engine's input queue. SDL counts window coordinates
// from the top-left corner, y down; the engine from the lower-left, y up, in
// pixels of the frame. Each event is taken at the centre of the pixel it names.
//
// - Left mouse button: the primary pointer (mouse events SDL makes up from
//   touches are ignored; the touches come on their own).
// - Fingers: touches, the first one down being the primary pointer; the
//   first finger event marks the platform mobile, as do Android and iOS.
// - Escape and the Android back key: Key::Back; arrows, space, enter/return.
//   Held keys repeating do not press again.
// - A window resize sets the world's screen size.
#include <cstdint>
#include <unordered_map>

#include "engine/math.h"

union SDL_Event;

namespace engine {
class World;
}

namespace platform {

class SdlInput {
  public:
    SdlInput();

    // Frame pixels per window point (above 1 on high-density screens).
    void SetPixelScale(engine::Vec2 scale) { scale_ = scale; }
    engine::Vec2 PixelScale() const { return scale_; }

    // Queues what the event means for the world; true when it was input
    // (pointer, touch, key or resize), false for anything else.
    bool HandleEvent(const SDL_Event& event, engine::World& world);

    // A window point (top-left origin) as engine pixels (lower-left origin).
    engine::Vec2 ToEngine(float x, float y, const engine::World& world) const;

  private:
    int TouchIdFor(int64_t finger, bool create);
    engine::Vec2 scale_{1, 1};
    std::unordered_map<int64_t, int> fingers_;  // SDL finger id -> engine touch id
    int nextTouchId_ = 1;
};

}  // namespace platform
