// Buttons clicked through injected pointer events: what reaches the
// listeners and bindings, and what is ignored or blocked.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/kit/probe.h"
#include "tests/ui/ui_fixture.h"

using engine::Button;
using engine::GameObject;
using testkit::Probe;

namespace {

// Each button made by AddButton adds its name to clicks, so a test reads from one list both which
// buttons fired and in what order.
class Buttons : public uitest::UiFixture {
  protected:
    // Runs before any test body, so the type is registered by the time a binding refers to it by
    // the string "Probe".
    Buttons() { Probe::RegisterType(); }
    // A 100x50 button with an image, centred on the screen point.
    Button& AddButton(const std::string& name, engine::Vec2 centre, GameObject* parent = nullptr) {
        GameObject& o = AddBox(name, centre, {100, 50}, parent);
        Button& b = o.AddComponent<Button>();
        // The name is captured by copy: callers pass literals, so the parameter refers to a
        // temporary that is gone long before a click runs the listener.
        b.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(Buttons, APressAndReleaseOverTheButtonRunsListenersThenBindings) {
    Button& play = AddButton("Play", {400, 300});
    GameObject& target = world.CreateObject("Target");
    Probe& probe = target.AddComponent<Probe>();
    play.onClick.push_back({&target, "Probe", "Tick", {}});
    // Starts at -1 so that a listener that never ran can be told from one that ran while the probe
    // still had 0 ticks.
    int ticksSeenByListener = -1;
    play.AddListener([&] { ticksSeenByListener = probe.ticks; });
    Step();
    Tap(420, 310);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(probe.ticks, 1);
    // Zero means the listener ran before the binding called Tick. This has to be checked before
    // the second click, when the listener runs again and would see 1.
    EXPECT_EQ(ticksSeenByListener, 0);
    // Down and up within one frame count too.
    PointerDown(400, 300);
    // No Step lies between the down and the up, so both wait for the same frame and must still
    // make one full click, taking ticks from 1 to 2.
    PointerUp(400, 300);
    Step();
    EXPECT_EQ(probe.ticks, 2);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(Buttons, OnlyAPressAndReleaseBothOverTheSameButtonClicks) {
    AddButton("A", {200, 300});
    AddButton("B", {600, 300});
    Step();
    // A covers x 150 to 250 and y 275 to 325. In the fifth row 145 and 255 miss it by 5 on either
    // side, though the pointer crosses the button on the way. In the last row both points lie 1
    // inside opposite corners, so moving within the button still counts as a click.
    struct {
        engine::Vec2 down, up;
        std::vector<std::string> clicks;
    } cases[] = {{{200, 300}, {200, 300}, {"A"}},
                 {{200, 300}, {600, 300}, {}},  // slid onto another button
                 {{200, 300}, {400, 300}, {}},  // slid off
                 {{400, 300}, {200, 300}, {}},  // pressed elsewhere
                 {{145, 320}, {255, 280}, {}},  // just outside, then just outside
                 {{151, 276}, {249, 324}, {"A"}}};
    for (const auto& c : cases) {
        clicks.clear();
        PointerDown(c.down.x, c.down.y);
        // A frame after each event makes the press, the move and the release arrive separately, so
        // the slide is seen while the pointer is down.
        Step();
        PointerMove(c.up.x, c.up.y);
        Step();
        PointerUp(c.up.x, c.up.y);
        Step();
        EXPECT_EQ(clicks, c.clicks) << "down " << c.down.x << "," << c.down.y;
    }
}

TEST_F(Buttons, InactiveOrNonInteractableButtonsIgnoreClicks) {
    Button& b = AddButton("B", {400, 300});
    Step();
    b.Owner()->SetActive(false);
    Tap(400, 300);
    b.Owner()->SetActive(true);
    // Here the button itself is active and only its canvas is off, so the state has to be taken
    // from the parents as well. Each condition is undone before the next is tried, so one cause is
    // tested at a time.
    canvasObject->SetActive(false);
    Tap(400, 300);
    canvasObject->SetActive(true);
    b.interactable = false;
    Tap(400, 300);
    EXPECT_TRUE(clicks.empty());
    b.interactable = true;
    // The same tap now clicks, which shows that the empty list above came from the switched-off
    // states and not from a tap that missed.
    Tap(400, 300);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Buttons, AButtonSwitchedOffDuringThePressIsNotClicked) {
    Button& b = AddButton("B", {400, 300});
    Step();
    PointerDown(400, 300);
    Step();
    // Proves that the press landed. Without it, the empty click list below could just mean the
    // button was never hit.
    EXPECT_TRUE(b.IsPressed());
    // Switched off between press and release, with no frame in between, so the release itself must
    // find the button inactive and also clear its pressed state.
    b.Owner()->SetActive(false);
    PointerUp(400, 300);
    Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(b.IsPressed());
}

TEST_F(Buttons, TheTopmostTargetTakesThePointer) {
    // Under spans x 350 to 450 and Over 370 to 470: the tap at 410 lies in both, the one at 360 in
    // Under alone.
    AddButton("Under", {400, 300});
    AddButton("Over", {420, 300});  // a later sibling draws above
    Step();
    Tap(410, 300);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));
    Tap(360, 300);  // only Under is there
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

TEST_F(Buttons, AnImageAboveBlocksUnlessItIsNoRaycastTarget) {
    AddButton("Start", {400, 300});
    // The cover has an image but no Button, so it takes the pointer without passing a click to
    // anything. It hides Start only because it is added later and so lies above it.
    GameObject& cover = AddBox("Cover", {400, 300}, {800, 600});
    Step();
    Tap(400, 300);
    EXPECT_TRUE(clicks.empty());
    cover.GetComponent<engine::Image>()->raycastTarget = false;
    Tap(400, 300);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Buttons, ALabelOnTheButtonPassesTheClickToIt) {
    Button& b = AddButton("Ok", {400, 300});
    GameObject& label = AddUi("Label", b.Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    label.AddComponent<engine::Text>().text = "OK";
    Step();
    // The hit is the label, which has no Button of its own, so the click has to be handed up to
    // the parent that has one.
    EXPECT_EQ(engine::RaycastUi(world, {400, 300}), &label);
    Tap(400, 300);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(Buttons, CanvasesStackBySortOrderAndOverlaysAboveWorldSpace) {
    AddButton("Low", {400, 300});
    GameObject& popupCanvas = world.CreateObject("Popup");
    auto& popup = popupCanvas.AddComponent<engine::Canvas>();
    AddButton("High", {400, 300}, &popupCanvas);
    Step();
    Tap(400, 300);  // same order: the later canvas is above
    EXPECT_EQ(clicks, (std::vector<std::string>{"High"}));
    // Sort order goes before creation order: the popup is still the later canvas, but now lies
    // below the first one.
    popup.sortOrder = -1;
    Tap(400, 300);
    EXPECT_EQ(clicks, (std::vector<std::string>{"High", "Low"}));
    popup.renderMode = engine::CanvasRenderMode::WorldSpace;
    popup.sortOrder = 10;  // still below any overlay
    popupCanvas.rect().sizeDelta = {800, 600};
    Tap(400, 300);
    EXPECT_EQ(clicks, (std::vector<std::string>{"High", "Low", "Low"}));
}

TEST_F(Buttons, WorldSpaceButtonsAreHitThroughTheMainCamera) {
    GameObject& cam = world.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().orthographicSize = 3;  // 8x6 world units on screen
    GameObject& board = world.CreateObject("Board");
    auto& c = board.AddComponent<engine::Canvas>();
    c.renderMode = engine::CanvasRenderMode::WorldSpace;
    board.rect().sizeDelta = {100, 100};
    board.SetLocalScale({0.01f, 0.01f, 1});
    board.SetLocalPosition({2, 0, 0});  // 1x1 units centred at (2, 0): screen (600, 300)
    // The button sits on the canvas object itself, with no child box, so the hit area is the
    // canvas rectangle.
    Button& b = board.AddComponent<Button>();
    b.AddListener([this] { clicks.push_back("board"); });
    Step();
    // At 100 pixels a unit the board covers x 550 to 650 and y 250 to 350 on screen. This tap is
    // at world (0, 0), left of it; the later one at (640, 330) is world (2.4, 0.3), inside its
    // upper right part.
    Tap(400, 300);
    EXPECT_TRUE(clicks.empty());
    Tap(640, 330);
    EXPECT_EQ(clicks, (std::vector<std::string>{"board"}));
}

TEST_F(Buttons, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    Button& b = AddButton("Play", {400, 300});
    // Added after the listener from AddButton and before "after", so the exception comes in the
    // middle of the list and both the later listener and the binding have to survive it.
    b.AddListener([] { throw std::runtime_error("boom"); });
    b.AddListener([this] { clicks.push_back("after"); });
    GameObject& target = world.CreateObject("Target");
    Probe& probe = target.AddComponent<Probe>();
    b.onClick.push_back({&target, "Probe", "Tick", {}});
    Step();
    Tap(400, 300);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "after"}));
    EXPECT_EQ(probe.ticks, 1);
    // The message names the button by its path, the event, and the exception's what() text, and is
    // expected once for the one click.
    EXPECT_EQ(LogCount("Button on Canvas/Play in onClick: boom"), 1);
}

TEST_F(Buttons, CopiesKeepBindingsIntoTheCopyButNotCodeListeners) {
    GameObject& tmpl = world.CreateTemplate("Row");
    tmpl.rect();
    GameObject& inner = world.CreateObject("Inner", &tmpl);
    Probe& innerProbe = inner.AddComponent<Probe>();
    Button& b = tmpl.AddComponent<Button>();
    // The target lies inside the template. A copy must point its binding at its own Inner, not at
    // this one.
    b.onClick.push_back({&inner, "Probe", "Tick", {}});
    b.AddListener([this] { clicks.push_back("template"); });
    GameObject& copy = world.Instantiate(tmpl, canvasObject);
    Button* cb = copy.GetComponent<Button>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->ListenerCount(), 0);
    // Click is called directly, so no pointer, frame or position on screen plays a part.
    cb->Click();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(copy.FindChild("Inner")->GetComponent<Probe>()->ticks, 1);
    // A binding still aimed at the template's child would have ticked this probe instead of the
    // copy's.
    EXPECT_EQ(innerProbe.ticks, 0);
}

}  // namespace
