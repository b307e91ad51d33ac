#pragma once
// Input as the scripts see it during one frame. Backends and tests queue raw
// events; the frame's first step turns them into this snapshot. Screen
// positions are pixels with the origin at the lower-left corner, y up (the
// convention Camera::ScreenToWorld uses).
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class Key { Back, Left, Right, Space, Enter };

struct Touch {
    int id = 0;
    Vec2 position{};
};

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyPress,
    TouchDown,
    TouchMove,
    TouchUp
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position{};
    Key key = Key::Back;
    int touchId = 0;
};

class Input {
  public:
    // --- fed by backends and tests, between frames ---
    void Queue(const InputEvent& e) { queued_.push_back(e); }
    void PointerDown(Vec2 p) { Queue({InputEventType::PointerDown, p}); }
    void PointerMove(Vec2 p) { Queue({InputEventType::PointerMove, p}); }
    void PointerUp(Vec2 p) { Queue({InputEventType::PointerUp, p}); }
    void PressKey(Key k) { Queue({InputEventType::KeyPress, {}, k}); }
    void SetMobile(bool mobile) { mobile_ = mobile; }

    // --- read by scripts ---
    // The primary pointer (mouse button 0 or the first touch) went down / up this frame.
    bool PointerWentDown() const { return wentDown_ && !blocked_; }
    bool PointerWentUp() const { return wentUp_ && !blocked_; }
    bool PointerHeld() const { return held_ && !blocked_; }
    Vec2 PointerPosition() const { return pointer_; }
    const std::vector<Touch>& Touches() const;
    int TouchCount() const { return static_cast<int>(Touches().size()); }
    bool KeyPressed(Key k) const { return !blocked_ && keys_.count(k) != 0; }
    // Every key pressed this frame, in enum order.
    const std::set<Key>& KeysPressed() const;
    bool IsMobilePlatform() const { return mobile_; }

    // Builds this frame's snapshot from the queued events (first step of a frame).
    void BeginFrame();
    // For the rest of this frame every reader sees no presses, releases,
    // holds, touches or keys (the position stays). Used once an overlay has
    // taken the frame's input; the touches and the held state carry on
    // underneath, so the next frame starts from the true state.
    void BlockForFrame() { blocked_ = true; }
    bool Blocked() const { return blocked_; }

  private:
    std::vector<InputEvent> queued_;
    bool wentDown_ = false, wentUp_ = false, held_ = false, mobile_ = false, blocked_ = false;
    Vec2 pointer_{};
    std::vector<Touch> touches_;
    std::set<Key> keys_;
};

// "back", "escape", "left", "right", "space", "enter"; false when unknown.
bool KeyFromName(const std::string& name, Key& key);

}  // namespace engine
