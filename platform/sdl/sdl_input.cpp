/*
 * Turns SDL events into engine input. HandleEvent sends mouse events to the pointer calls, fingers
 * to queued touch events, key presses to engine keys and window resizes to the world's screen
 * size. Positions change from SDL's top-left origin to the engine's bottom-left one. It returns
 * whether the event was used.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <cmath>

#include "engine/world.h"

namespace platform {

namespace {

// Leaves key unset when it returns false, so callers must test the result first.
bool KeyFor(SDL_Keycode code, engine::Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = engine::Key::Back;
            return true;
        case SDLK_LEFT:
            key = engine::Key::Left;
            return true;
        case SDLK_RIGHT:
            key = engine::Key::Right;
            return true;
        case SDLK_SPACE:
            key = engine::Key::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = engine::Key::Enter;
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlInput::SdlInput() = default;

// Takes the middle of the window unit, scales it to pixels and flips y. At scale 2 on a screen
// 1200 high, (10, 20) becomes (21, 1159).
engine::Vec2 SdlInput::ToEngine(float x, float y, const engine::World& world) const {
    return {(x + 0.5f) * scale_.x,
            static_cast<float>(world.ScreenHeight()) - (y + 0.5f) * scale_.y};
}

int SdlInput::TouchIdFor(int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // 0 stands for a finger that is not down.
    if (!create) return 0;
    int id = nextTouchId_++;
    fingers_[finger] = id;
    return id;
}

bool SdlInput::HandleEvent(const SDL_Event& e, engine::World& world) {
    engine::Input& input = world.input();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events under this id; taking them would count each
            // touch twice, as the finger events arrive too.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            engine::Vec2 p =
                ToEngine(static_cast<float>(e.button.x), static_cast<float>(e.button.y), world);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.PointerDown(p);
            else
                input.PointerUp(p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.PointerMove(
                ToEngine(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), world));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            input.SetMobile(true);
            const bool down = e.type == SDL_FINGERDOWN;
            int id = TouchIdFor(e.tfinger.fingerId, down);
            if (id == 0) return false;  // motion or lift of a finger we never saw go down
            // Fractions multiply the world's pixel size directly, so scale_ plays no part: 0.25
            // down a screen 800 high gives y = 600.
            engine::InputEvent ev;
            ev.type = down                     ? engine::InputEventType::TouchDown
                      : e.type == SDL_FINGERUP ? engine::InputEventType::TouchUp
                                               : engine::InputEventType::TouchMove;
            // Finger positions are fractions of the window.
            ev.position = {e.tfinger.x * static_cast<float>(world.ScreenWidth()),
                           (1.0f - e.tfinger.y) * static_cast<float>(world.ScreenHeight())};
            ev.touchId = id;
            input.Queue(ev);
            // Forgotten only after the lift is queued under its id; if SDL uses the same finger id
            // again, that press gets a fresh touch id.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_KEYDOWN: {
            engine::Key key;
            // Repeats are dropped, so a held key presses once.
            if (e.key.repeat || !KeyFor(e.key.keysym.sym, key)) return false;
            input.PressKey(key);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
            // The event gives window units, the world wants pixels: 800 x 600 at scale 1.5 becomes
            // 1200 x 900. Rounding matters because a float product can land just below the whole
            // number.
            world.SetScreenSize(
                static_cast<int>(std::lround(static_cast<float>(e.window.data1) * scale_.x)),
                static_cast<int>(std::lround(static_cast<float>(e.window.data2) * scale_.y)));
            return true;
        default:
            return false;
    }
}

}  // namespace platform
