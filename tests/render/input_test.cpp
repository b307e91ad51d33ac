// SDL events as the engine's input: coordinates flipped to the lower-left
// origin, the first finger as the pointer, keys, resizes.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/world.h"
#include "platform/sdl/sdl_input.h"

namespace {

// Builds SDL events by hand, passes them to SdlInput::HandleEvent and checks what the engine's
// Input reports afterwards, so no window or device is needed. Mouse, Finger and Key each send one
// event; Frame then begins an input frame, and presses, lifts and positions are read after that.
// Each test gets a new world and input with a 200 by 100 screen, the size most expected
// coordinates are worked out from.
class SdlInputTest : public ::testing::Test {
  protected:
    SdlInputTest() { world.SetScreenSize(200, 100); }

    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the fields must be written through the member that matches the
        // type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        input.HandleEvent(e, world);
    }
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.HandleEvent(e, world);
    }
    bool Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return input.HandleEvent(e, world);
    }
    // Events sent since the last call show up after BeginFrame. The result refers to the world's
    // own Input, not a copy, so a reference kept from an earlier call shows the new frame too:
    // finish checking one frame before asking for the next.
    const engine::Input& Frame() {
        world.input().BeginFrame();
        return world.input();
    }

    engine::World world;
    platform::SdlInput input;
};

// Half a pixel is added and y is measured from the bottom: x 10 gives 10.5, and y 20 gives 100 -
// 20.5 = 79.5.
TEST_F(SdlInputTest, MousePositionsAreFlippedToTheLowerLeftOrigin) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    const engine::Input& in = Frame();
    EXPECT_TRUE(in.PointerWentDown());
    EXPECT_EQ(in.PointerPosition(), (engine::Vec2{10.5f, 79.5f}));  // pixel centre
    Mouse(SDL_MOUSEMOTION, 199, 0);
    EXPECT_EQ(Frame().PointerPosition(), (engine::Vec2{199.5f, 99.5f}));
    Mouse(SDL_MOUSEBUTTONUP, 0, 99);
    EXPECT_TRUE(Frame().PointerWentUp());
    EXPECT_EQ(world.input().PointerPosition(), (engine::Vec2{0.5f, 0.5f}));
}

// Mouse events come in window points while the screen size is in pixels. The half is added before
// scaling: x is 10.5 * 2 = 21 and y is 200 - 20.5 * 2 = 159.
TEST_F(SdlInputTest, HighDensityScreensScalePointsToPixels) {
    world.SetScreenSize(400, 200);
    input.SetPixelScale({2, 2});
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    EXPECT_EQ(Frame().PointerPosition(), (engine::Vec2{21, 159}));
}

// SDL can send a mouse event for a touch as well, marked SDL_TOUCH_MOUSEID; taking it would count
// the touch twice. Ignored events must not move the pointer either, so it stays at its initial (0,
// 0).
TEST_F(SdlInputTest, OtherButtonsAndMiceMadeUpFromTouchesAreNotThePointer) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEMOTION, 50, 50, 0, SDL_TOUCH_MOUSEID);
    const engine::Input& in = Frame();
    EXPECT_FALSE(in.PointerWentDown());
    EXPECT_EQ(in.PointerPosition(), (engine::Vec2{0, 0}));
}

// Finger coordinates are fractions of the screen, with no half pixel added: 0.25 gives x 50 and y
// 100 - 25 = 75.
TEST_F(SdlInputTest, FirstFingerIsThePrimaryPointerAndMarksTheDeviceMobile) {
    EXPECT_FALSE(world.input().IsMobilePlatform());
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    const engine::Input& down = Frame();
    EXPECT_TRUE(down.IsMobilePlatform());
    EXPECT_TRUE(down.PointerWentDown());
    EXPECT_EQ(down.PointerPosition(), (engine::Vec2{50, 75}));
    EXPECT_EQ(down.TouchCount(), 1);

    Finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f);  // a second finger leaves the pointer alone
    const engine::Input& second = Frame();
    EXPECT_FALSE(second.PointerWentDown());
    EXPECT_EQ(second.TouchCount(), 2);
    EXPECT_EQ(second.PointerPosition(), (engine::Vec2{50, 75}));

    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    EXPECT_EQ(Frame().PointerPosition(), (engine::Vec2{100, 50}));
    // Finger 9 is still down, so lifting 7 ends the pointer's press but leaves one touch.
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    const engine::Input& up = Frame();
    EXPECT_TRUE(up.PointerWentUp());
    EXPECT_EQ(up.TouchCount(), 1);
}

// All four events fall in one frame. The touch must come from the second press, at (100, 50), with
// nothing left over from the first.
TEST_F(SdlInputTest, FingerIdsAreReusedAfterLiftWithoutConfusion) {
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 1, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 1, 0.9f, 0.9f);  // a lifted finger moving is ignored
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    const engine::Input& in = Frame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].position, (engine::Vec2{100, 50}));
}

struct KeyCase {
    SDL_Keycode sdl;
    engine::Key key;
};

const KeyCase kKeys[] = {
    {SDLK_ESCAPE, engine::Key::Back},    {SDLK_AC_BACK, engine::Key::Back},
    {SDLK_LEFT, engine::Key::Left},      {SDLK_RIGHT, engine::Key::Right},
    {SDLK_SPACE, engine::Key::Space},    {SDLK_RETURN, engine::Key::Enter},
    {SDLK_KP_ENTER, engine::Key::Enter},
};

// No key-up is ever sent, so a press must last one frame only; otherwise the count below would
// pass 1 as soon as a different key followed.
TEST_F(SdlInputTest, KeysMapToEngineKeys) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        EXPECT_TRUE(Key(c.sdl));
        const engine::Input& in = Frame();
        EXPECT_TRUE(in.KeyPressed(c.key));
        int pressed = 0;
        for (engine::Key k : {engine::Key::Back, engine::Key::Left, engine::Key::Right,
                              engine::Key::Space, engine::Key::Enter})
            pressed += in.KeyPressed(k) ? 1 : 0;
        EXPECT_EQ(pressed, 1);
    }
}

TEST_F(SdlInputTest, RepeatsAndUnknownKeysPressNothing) {
    EXPECT_FALSE(Key(SDLK_ESCAPE, true));
    EXPECT_FALSE(Key(SDLK_a));
    EXPECT_FALSE(Frame().KeyPressed(engine::Key::Back));
}

// The event carries points: 640 by 360 at scale 2 becomes 1280 by 720.
TEST_F(SdlInputTest, WindowResizeSetsTheScreenSizeInPixels) {
    input.SetPixelScale({2, 2});
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 640;
    e.window.data2 = 360;
    EXPECT_TRUE(input.HandleEvent(e, world));
    EXPECT_EQ(world.ScreenWidth(), 1280);
    EXPECT_EQ(world.ScreenHeight(), 720);
}

}  // namespace
