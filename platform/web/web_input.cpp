/*
 * Registers browser callbacks that carry a WebInput pointer and turn each event into a call of
 * Finger, Mouse or Key, which hand it to the world's input. Back presses take another path: the
 * page counts them and PumpBack collects the count, so it has to be called regularly. Init keeps
 * the world and canvas pointers without copying what they point to, so both must stay valid until
 * Shutdown, which removes the callbacks and clears world_, the mark of being active.
 */
#include "platform/web/web_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/world.h"
#include "platform/web/web_keys.h"

namespace {
// clang-format off
// The back gesture leaves a history entry of ours; each one taken is pushed
// again so the page is never left by going back inside the game.
EM_JS(void, kids_watch_back, (), {
    Module.kidsBack = 0;
    history.pushState({kids: true}, "");
    window.addEventListener("popstate", function() {
        Module.kidsBack++;
        history.pushState({kids: true}, "");
    });
});
// Reads and clears the count in one call, so a press is delivered once: after three presses this
// returns 3, then 0.
EM_JS(int, kids_take_back, (), {
    var n = Module.kidsBack || 0;
    Module.kidsBack = 0;
    return n;
});
// clang-format on

enum Phase { kDown, kMove, kUp };

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* input = static_cast<platform::WebInput*>(data);
    // A cancelled touch falls in with kUp, so a finger the system takes over is lifted instead of
    // staying down.
    const int kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? kDown
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? kMove
                                                          : kUp;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not cause this event; without the isChanged test
        // they would be sent again.
        if (t.isChanged) input->Finger(kind, t.identifier, t.targetX, t.targetY);
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    // Presses and releases of other buttons are left to the browser. Moves skip the test, since no
    // button causes them.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    const int kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? kDown
                     : type == EMSCRIPTEN_EVENT_MOUSEUP ? kUp
                                                        : kMove;
    static_cast<platform::WebInput*>(data)->Mouse(kind, e->targetX, e->targetY);
    return EM_FALSE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
    static_cast<platform::WebInput*>(data)->Key(e->key, e->repeat != 0);
    return EM_FALSE;
}

}  // namespace

namespace platform {

WebInput::~WebInput() {
    Shutdown();
}

void WebInput::Init(engine::World& world, const char* canvas) {
    Shutdown();
    world_ = &world;
    canvas_ = canvas;
    // The callbacks keep this as their data pointer, so the object must stay at its address until
    // Shutdown.
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, OnMouse);
    // Released outside the canvas still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    kids_watch_back();
}

void WebInput::Shutdown() {
    if (!world_) return;
    // A null callback removes the listener. The target must be the one used in Init, which is why
    // canvas_ is kept.
    emscripten_set_touchstart_callback(canvas_, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvas_, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvas_, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvas_, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(canvas_, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(canvas_, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    world_ = nullptr;
    // Moves and lifts of fingers that were down before a new Init then find no entry and are
    // ignored. nextTouchId_ runs on, so ids are not reused.
    fingers_.clear();
}

void WebInput::PumpBack() {
    if (!world_) return;
    // Two back presses between calls become two key presses.
    for (int n = kids_take_back(); n > 0; --n) world_->input().PressKey(engine::Key::Back);
}

namespace {
// Events give CSS pixels, which differ from the world's screen pixels, so both sizes go into the
// conversion. The CSS size is asked for each time because the layout can change between events.
engine::Vec2 ToEngine(const engine::World& world, const char* canvas, long x, long y) {
    double w = 0, h = 0;
    emscripten_get_element_css_size(canvas, &w, &h);
    return CanvasToEngine(static_cast<double>(x), static_cast<double>(y), w, h, world.ScreenWidth(),
                          world.ScreenHeight());
}
}  // namespace

void WebInput::Finger(int kind, long identifier, long x, long y) {
    if (!world_) return;
    // Happens for every touch event while active, even one dropped below.
    world_->input().SetMobile(true);
    auto it = fingers_.find(identifier);
    if (kind == kDown) {
        // A second down for a finger already known is dropped, and the finger keeps its id.
        if (it != fingers_.end()) return;
        // Browsers may reuse an identifier, but engine ids count up from 1: identifier 0 going
        // down, up and down again gets id 1, then 2.
        it = fingers_.emplace(identifier, nextTouchId_++).first;
    } else if (it == fingers_.end()) {
        return;  // a finger that went down before we listened
    }
    engine::InputEvent ev;
    ev.type = kind == kDown   ? engine::InputEventType::TouchDown
              : kind == kMove ? engine::InputEventType::TouchMove
                              : engine::InputEventType::TouchUp;
    ev.position = ToEngine(*world_, canvas_, x, y);
    ev.touchId = it->second;
    world_->input().Queue(ev);
    // Erased last, because the event above takes its id from this entry.
    if (kind == kUp) fingers_.erase(it);
}

void WebInput::Mouse(int kind, long x, long y) {
    if (!world_) return;
    const engine::Vec2 p = ToEngine(*world_, canvas_, x, y);
    if (kind == kDown)
        world_->input().PointerDown(p);
    else if (kind == kUp)
        world_->input().PointerUp(p);
    else
        world_->input().PointerMove(p);
}

void WebInput::Key(const char* domKey, bool repeat) {
    // Holding a key gives a single press, since the browser's repeats are dropped.
    if (!world_ || repeat) return;
    if (auto key = KeyFromDomKey(domKey)) world_->input().PressKey(*key);
}

}  // namespace platform
