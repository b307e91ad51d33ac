#pragma once
// The page's touches, mouse and keys as engine input. Fingers become touches
// (the engine takes the first one down as the pointer), the left mouse button
// the pointer, Escape and the browser's back gesture the back key. Positions
// are engine pixels from the lower-left corner of the canvas.
#include <map>

namespace engine {
class World;
}

namespace platform {

class WebInput {
  public:
    WebInput() = default;
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Listens on the canvas (selector) and the window until Shutdown.
    void Init(engine::World& world, const char* canvas);
    void Shutdown();
    // Queues the back presses the browser's history saw since the last call.
    void PumpBack();

    // --- called from the browser's event callbacks ---
    void Finger(int kind, long identifier, long x, long y);
    void Mouse(int kind, long x, long y);
    void Key(const char* domKey, bool repeat);

  private:
    engine::World* world_ = nullptr;
    const char* canvas_ = nullptr;
    std::map<long, int> fingers_;  // browser identifier -> engine touch id
    int nextTouchId_ = 1;
};

}  // namespace platform
