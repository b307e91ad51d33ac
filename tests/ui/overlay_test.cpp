// The overlay layer: overlays lie above every canvas, and while one takes the
// input the scene (its buttons and the scripts reading the pointer and keys)
// sees none of it.
#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "tests/ui/ui_fixture.h"

using engine::Button;
using engine::GameObject;
using engine::Key;
using engine::OverlayMode;

namespace {

// What a scene script reading the input saw over the frames.
struct Seen {
    int downs = 0, ups = 0, heldFrames = 0, backKeys = 0, touchFrames = 0;
};

// A scene script that reads the input every frame, as the tracing screen does.
class InputReader : public engine::Script {
  public:
    void OnFrame() override {
        const engine::Input& in = world().input();
        // The queries give true or false, added as 1 or 0, so the totals count frames. A press
        // held for three frames adds one to downs but more to heldFrames.
        seen->downs += in.PointerWentDown();
        seen->ups += in.PointerWentUp();
        seen->heldFrames += in.PointerHeld();
        seen->backKeys += in.KeyPressed(Key::Back);
        // The comparison is made before the addition, so this counts frames with a touch, not the
        // number of touches.
        seen->touchFrames += in.TouchCount() > 0;
    }
    // Not owned, and read every frame without a null check, so it must be set before the first
    // frame runs.
    Seen* seen = nullptr;
};

// Watches two ways by which input can reach the scene. The scene button fills the whole 800 x 600
// screen, so a tap that gets past an overlay shows up in clicks, and the reader's counters show
// what scripts see even when no button is clicked.
class Overlays : public uitest::UiFixture {
  protected:
    Overlays() {
        world.CreateObject("Reader").AddComponent<InputReader>().seen = &seen;
        sceneButton = &AddButton("SceneButton", {400, 300}, {800, 600}, canvasObject);
    }

    Button& AddButton(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                      GameObject* parent) {
        GameObject& o = AddBox(name, centre, size, parent);
        Button& b = o.AddComponent<Button>();
        b.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // An overlay with one canvas unit per screen pixel, so boxes sit where they say.
    GameObject& AddPixelOverlay(const std::string& name, OverlayMode mode) {
        // Overlays stack in the order they are added, so the order of calls to this helper decides
        // which one is on top in a test.
        GameObject& root = engine::AddOverlay(world, name, mode);
        auto& canvas = *root.GetComponent<engine::Canvas>();
        canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        canvas.scaleFactor = 1;
        return root;
    }

    Seen seen;
    Button* sceneButton = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(Overlays, AModalOverlayTakesEveryTapAndKeyAndTheSceneSeesNone) {
    GameObject& gate = AddPixelOverlay("Gate", OverlayMode::Modal);
    AddButton("Ok", {400, 300}, {100, 50}, &gate);
    std::vector<Key> keys;
    gate.GetComponent<engine::Overlay>()->onKey = [&keys](Key k) { keys.push_back(k); };
    Step();

    // On the overlay's button, and far from it, where only the scene has a button.
    Tap(400, 300);
    // Only the full-screen scene button lies here, so a leak would add "SceneButton" to clicks.
    Tap(50, 50);
    PointerDown(60, 60);
    // Held over several frames, since a leak might show only in the held state and not in the
    // press or release.
    Step(3);
    PointerUp(60, 60);
    Press(Key::Back);
    Step();
    // Touches are queued as raw events because they are counted apart from the pointer. The
    // Key::Back in them is just the event's key field: the list of keys below still holds a single
    // Back, from the Press above.
    world.input().Queue({engine::InputEventType::TouchDown, {70, 70}, Key::Back, 4});
    Step();
    world.input().Queue({engine::InputEventType::TouchUp, {70, 70}, Key::Back, 4});
    Step();

    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(keys, (std::vector<Key>{Key::Back}));
    EXPECT_EQ(seen.downs, 0);
    EXPECT_EQ(seen.ups, 0);
    EXPECT_EQ(seen.heldFrames, 0);
    EXPECT_EQ(seen.backKeys, 0);
    EXPECT_EQ(seen.touchFrames, 0);
    EXPECT_FALSE(sceneButton->IsPressed());
}

TEST_F(Overlays, RemovingTheModalOverlayGivesTheInputBackAtOnce) {
    GameObject& gate = AddPixelOverlay("Gate", OverlayMode::Modal);
    Button& close = AddButton("Close", {400, 300}, {100, 50}, &gate);
    // Removes the overlay from within its own button's click. The listener from AddButton runs
    // first, so "Close" is recorded before the button goes.
    close.AddListener([&gate] { engine::RemoveOverlay(gate); });
    Step();
    Tap(400, 300);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
    // Checked with no further Step after the tap, so the overlay must be gone by the time Tap
    // returns.
    EXPECT_EQ(engine::TopModalOverlay(world), nullptr);
    EXPECT_EQ(world.FindPath("Gate"), nullptr);

    Tap(400, 300);
    Press(Key::Back);
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "SceneButton"}));
    // One, not two: the tap that closed the overlay stays hidden from the scene, although the
    // overlay was removed while it was being handled.
    EXPECT_EQ(seen.downs, 1);
    EXPECT_EQ(seen.backKeys, 1);
}

TEST_F(Overlays, ANonModalStripTakesOnlyPressesThatLandOnIt) {
    GameObject& banner = AddPixelOverlay("Banner", OverlayMode::NonModal);
    // Covers the bottom of the screen, y 0 to 50, so y 20 is on the strip and y 300 above it.
    AddButton("Strip", {400, 25}, {800, 50}, &banner);
    Step();

    struct Case {
        engine::Vec2 down, up;
        std::vector<std::string> clicks;
        // Where the press began decides who sees the release. Begun on the strip, neither down nor
        // up reaches the scene, even when it ends there; begun on the scene, both do, even when it
        // ends on the strip. Neither slide clicks anything.
        int sceneDowns, sceneUps;
    } cases[] = {
        {{400, 20}, {400, 20}, {"Strip"}, 0, 0},          // on the strip
        {{400, 300}, {400, 300}, {"SceneButton"}, 1, 1},  // above it
        {{400, 20}, {400, 300}, {}, 0, 0},                // began on the strip, ended on the scene
        {{400, 300}, {400, 20}, {}, 1, 1},                // began on the scene, ended on the strip
    };
    for (const Case& c : cases) {
        clicks.clear();
        // Each row starts from zero counts. Nothing is pressed after the last row except Back,
        // which is why the final check can expect exactly 1.
        seen = {};
        PointerDown(c.down.x, c.down.y);
        Step();
        PointerMove(c.up.x, c.up.y);
        Step();
        PointerUp(c.up.x, c.up.y);
        Step();
        EXPECT_EQ(clicks, c.clicks) << "down at y " << c.down.y << ", up at y " << c.up.y;
        EXPECT_EQ(seen.downs, c.sceneDowns) << "down at y " << c.down.y;
        EXPECT_EQ(seen.ups, c.sceneUps) << "down at y " << c.down.y;
    }
    // A non-modal overlay takes presses only, so keys still go to the scene.
    Press(Key::Back);
    Step();
    EXPECT_EQ(seen.backKeys, 1);
}

TEST_F(Overlays, OverlaysLieAboveEveryCanvasAndLaterOnesAboveEarlierOnes) {
    // A high sort order on the scene's canvas must not lift it over an overlay.
    canvas->sortOrder = 1000;
    GameObject& first = AddPixelOverlay("First", OverlayMode::NonModal);
    AddButton("Under", {400, 300}, {100, 50}, &first);
    GameObject& second = AddPixelOverlay("Second", OverlayMode::NonModal);
    GameObject& top = AddButton("Over", {400, 300}, {100, 50}, &second).gameObject();
    top.GetComponent<engine::Image>()->color = {1, 0, 0, 1};
    Step();

    // The list runs from back to front: the scene's canvas first, the newest overlay last.
    std::vector<engine::Canvas*> order = engine::CanvasesInDrawOrder(world);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], canvas);
    EXPECT_EQ(order[1]->Owner(), &first);
    EXPECT_EQ(order[2]->Owner(), &second);

    Tap(400, 300);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));

    // Drawn last: the final triangles of the frame are the top overlay's red box.
    engine::DrawList list;
    // Builds the draw list from the world as it stands, with no rendering, so what is drawn on top
    // can be compared with what takes the tap.
    engine::BuildDrawList(world, list);
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_EQ(list.vertices.back().color, (engine::DrawColor{255, 0, 0, 255}));
}

TEST_F(Overlays, AModalOverlayLetsOverlaysAboveItTakeTapsButNotTheOnesBelow) {
    GameObject& strip = AddPixelOverlay("Strip", OverlayMode::NonModal);
    AddButton("BelowStrip", {400, 300}, {100, 50}, &strip);
    GameObject& gate = AddPixelOverlay("Gate", OverlayMode::Modal);
    AddButton("GateButton", {100, 100}, {100, 50}, &gate);
    GameObject& above = AddPixelOverlay("Above", OverlayMode::NonModal);
    AddButton("AboveButton", {700, 500}, {100, 50}, &above);
    Step();
    // Hits both the strip's button and the scene's button, which lie below the modal overlay, so
    // neither may click.
    Tap(400, 300);
    Tap(100, 100);
    Tap(700, 500);
    EXPECT_EQ(clicks, (std::vector<std::string>{"GateButton", "AboveButton"}));
    // The tap on the overlay above the modal one is hidden from the scene as well.
    EXPECT_EQ(seen.downs, 0);
}

TEST_F(Overlays, AnOverlayStaysUpAcrossASceneChange) {
    GameObject& gate = AddPixelOverlay("Gate", OverlayMode::Modal);
    AddButton("Ok", {400, 300}, {100, 50}, &gate);
    // The callback fills the new scene. The request is carried out during the next Step, not
    // inside this call.
    world.RequestSceneChange("Next", [](engine::World& w) { w.CreateObject("NextRoot"); });
    Step();
    ASSERT_NE(world.FindPath("NextRoot"), nullptr);
    // The reader belonged to the old scene and went with it, while the gate stayed and its button
    // must still have its listener for the tap below.
    EXPECT_EQ(world.FindPath("Reader"), nullptr);
    ASSERT_NE(engine::TopModalOverlay(world), nullptr);
    Tap(400, 300);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

}  // namespace
