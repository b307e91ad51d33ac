/*
 * Turns the raw events queued between frames into the snapshot scripts read. BeginFrame replays
 * the queue in order, so a later event overrides an earlier one, and then empties it. Presses,
 * releases, keys and the block last one frame, while the held state, pointer position and touch
 * list carry over. The readers apply the block on top and leave the state beneath as it is.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

const std::vector<Touch>& Input::Touches() const {
    // A reference is returned, so the blocked case needs an empty list that outlives the call.
    static const std::vector<Touch> kNone;
    return blocked_ ? kNone : touches_;
}

const std::set<Key>& Input::KeysPressed() const {
    static const std::set<Key> kNone;
    return blocked_ ? kNone : keys_;
}

void Input::BeginFrame() {
    // held_ and touches_ are left alone: a finger resting on the screen may send no event this
    // frame.
    wentDown_ = wentUp_ = blocked_ = false;
    keys_.clear();
    for (const InputEvent& e : queued_) {
        switch (e.type) {
            case InputEventType::PointerDown:
                // A press and release within one frame still counts as both.
                wentDown_ = true;
                held_ = true;
                pointer_ = e.position;
                break;
            case InputEventType::PointerMove:
                pointer_ = e.position;
                break;
            case InputEventType::PointerUp:
                wentUp_ = true;
                held_ = false;
                pointer_ = e.position;
                break;
            case InputEventType::KeyPress:
                keys_.insert(e.key);
                break;
            case InputEventType::TouchDown: {
                touches_.push_back({e.touchId, e.position});
                // A finger presses the pointer only when it is alone in the list; a second one
                // just joins.
                if (touches_.size() == 1) {
                    wentDown_ = held_ = true;
                    pointer_ = e.position;
                }
                break;
            }
            case InputEventType::TouchMove:
                for (Touch& t : touches_)
                    if (t.id == e.touchId) t.position = e.position;
                if (!touches_.empty() && touches_.front().id == e.touchId) pointer_ = e.position;
                break;
            case InputEventType::TouchUp: {
                // Must be read before the erase, which can move another finger to the front.
                bool wasPrimary = !touches_.empty() && touches_.front().id == e.touchId;
                touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                              [&](const Touch& t) { return t.id == e.touchId; }),
                               touches_.end());
                if (wasPrimary) {
                    wentUp_ = true;
                    held_ = false;
                    pointer_ = e.position;
                }
                break;
            }
        }
    }
    queued_.clear();
}

// Matching is exact and case-sensitive; key keeps its value when the name is unknown.
bool KeyFromName(const std::string& name, Key& key) {
    if (name == "back" || name == "escape")
        key = Key::Back;
    else if (name == "left")
        key = Key::Left;
    else if (name == "right")
        key = Key::Right;
    else if (name == "space")
        key = Key::Space;
    else if (name == "enter")
        key = Key::Enter;
    else
        return false;
    return true;
}

}  // namespace engine
